// The WIN1252 code page and the UTF-8 check that decides how a file is read.
#include "core/Win1252.h"
#include <gtest/gtest.h>

using namespace vx;

// All 256 byte values must survive, including 0x81, 0x8D, 0x8F, 0x90 and 0x9D, to which
// Windows-1252 gives no character.
TEST(Win1252Test, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Starts at false so that the check below proves encode sets it.
    bool lossless = false;
    EXPECT_EQ(Win1252::encode(Win1252::decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
    // The database layer's own conversion gives what the QString one gives.
    EXPECT_EQ(Win1252::toUtf8(std::string_view(all.constData(), 256)), Win1252::decode(all).toStdString());
}

TEST(Win1252Test, ConvertsTheCharactersThatDifferFromLatin1)
{
    EXPECT_EQ(Win1252::toUtf8("\x80\x96\x93\x94\xE7\xE3"), "€–“”çã");
    // The expected literal is split after \xE9 because the d that follows is a hexadecimal digit
    // and would be taken into the escape.
    EXPECT_EQ(Win1252::fromUtf8("Crédito – €"),
              "Cr\xE9"
              "dito \x96 \x80");
    // Starts at true, since here the conversion has to clear it.
    bool lossless = true;
    EXPECT_EQ(Win1252::fromUtf8("Ω", &lossless), "?");
    EXPECT_FALSE(lossless);
}

TEST(Win1252Test, RecognisesWellFormedUtf8Only)
{
    struct Case {
        const char* bytes;
        bool valid;
    };
    // The refused cases are a lead byte without its continuation, sequences cut short, an overlong
    // form (C0 AF), a surrogate (ED A0 80), a value above U+10FFFF (F4 90 80 80) and a
    // continuation byte standing alone.
    const Case cases[] = {
        {"plain ascii", true},       {"S\xC3\xA3o", true}, {"\xE2\x80\x93", true},
        {"\xF0\x9F\x98\x80", true},  {"S\xE3o", false},    {"\xC3", false},
        {"\xE2\x80", false},         {"\xC0\xAF", false},  {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"\x80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win1252::isValidUtf8(c.bytes), c.valid) << c.bytes;
}
