// The cutting arithmetic every message rule relies on.
#include "errors/MessageText.h"
#include <gtest/gtest.h>

using vx::MessageText;

// Positions count from 1, so start 3 with length 2 gives "cd". A start below 1 moves up without
// using up any of the length: -5 with length 3 gives the first three characters, not an empty
// text.
TEST(MessageText, CopyFollowsThePositionRules)
{
    struct Case {
        const char* text;
        qint64 start;
        qint64 length;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 1, 3, "abc"},
        {"abcdef", 3, 2, "cd"},
        {"abcdef", 0, 2, "ab"}, // a start before 1 counts as 1, length unchanged
        {"abcdef", -5, 3, "abc"},
        {"abcdef", 7, 1, ""}, // past the end
        {"abcdef", 6, 1, "f"},
        {"abcdef", 2, 0, ""},      // zero length
        {"abcdef", 2, -4, ""},     // negative length
        {"abcdef", 4, 100, "def"}, // runs past the end
        {"", 1, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageText::copy(QString::fromUtf8(c.text), c.start, c.length), QString::fromUtf8(c.expected))
            << c.text << " " << c.start << " " << c.length;
}

TEST(MessageText, PositionsAndScans)
{
    // The text sought comes first and the text searched second. The three characters of "X: " put
    // the match at 4, and 0 means not found.
    EXPECT_EQ(MessageText::pos(QStringLiteral("Field"), QStringLiteral("X: Field")), 4);
    EXPECT_EQ(MessageText::pos(QStringLiteral("field"), QStringLiteral("X: Field")), 0); // case-sensitive
    EXPECT_EQ(MessageText::pos(QStringLiteral("a"), QString()), 0);
    // Starting at 2 passes over the match at 1, and the answer 6 still counts from the beginning
    // of the whole text.
    EXPECT_EQ(MessageText::posFrom(QStringLiteral("to"), QStringLiteral("to 1 to 2"), 2), 6);
    EXPECT_EQ(MessageText::posFrom(QStringLiteral("to"), QStringLiteral("to"), 0), 1);
    EXPECT_EQ(MessageText::posFrom(QStringLiteral("to"), QStringLiteral("to"), 9), 0);

    // Position 2 lies just after the opening quote, so the scan stops at the closing one and
    // leaves both out.
    EXPECT_EQ(MessageText::upTo(QStringLiteral("'CONTA' x"), 2, QLatin1Char('\'')), QStringLiteral("CONTA"));
    EXPECT_EQ(MessageText::upTo(QStringLiteral("'CONTA"), 2, QLatin1Char('\'')),
              QStringLiteral("CONTA")); // stops at end
    EXPECT_EQ(MessageText::upTo(QStringLiteral("ab"), 5, QLatin1Char('\'')), QString());

    EXPECT_EQ(MessageText::trim(QStringLiteral(" \t\r5\n ")), QStringLiteral("5"));
}

TEST(MessageText, CasingKeepsPositions)
{
    const QString text = QString::fromUtf8("straße ação \xF0\x9F\x98\x80 x");
    // Full Unicode upper-casing turns ß into SS, which would lengthen the text and shift every
    // later position.
    EXPECT_EQ(MessageText::upper(text).size(), text.size());
    EXPECT_EQ(MessageText::upper(text), QString::fromUtf8("STRAßE AÇÃO \xF0\x9F\x98\x80 X"));
    EXPECT_EQ(MessageText::lower(QStringLiteral("ABC")), QStringLiteral("abc"));
}
