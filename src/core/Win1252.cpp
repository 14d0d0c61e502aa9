/*
 * Converts text between single code page bytes, Unicode characters and UTF-8. Both directions rest
 * on charOf and byteOf, which share the table kHigh, so bytes decoded and encoded again come back
 * unchanged. toUtf8 builds its output directly from charOf, while fromUtf8 goes through QString
 * and encode and inherits their handling of characters without a byte. decodeGuess lets
 * isValidUtf8 choose the decoder. No state is kept between calls.
 */
#include "core/Win1252.h"
#include <array>

namespace vx {

namespace {
// Characters of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Takes an unsigned byte, so callers cast their char first: where char is signed, 0x80 and above
// would otherwise be negative. Byte 0x80 gives kHigh[0], U+20AC; byte 0xE9 lies outside the table
// and gives U+00E9.
char16_t charOf(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHigh[b - 0x80];
    return b;
}

// Byte for a character, or -1 when the code page has none.
int byteOf(char16_t c)
{
    // U+0080 to U+009F must miss this shortcut, because the table decides for them: U+0081 is
    // found at index 1 and gives 0x81, U+0080 has no entry and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}
} // namespace

QString Win1252::decode(const QByteArray& bytes)
{
    return decode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString Win1252::decode(std::string_view bytes)
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes)
        out.append(QChar(charOf(static_cast<unsigned char>(ch))));
    return out;
}

QByteArray Win1252::encode(const QString& text, bool* lossless)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (QChar c : text) {
        int b = byteOf(c.unicode());
        if (b < 0) {
            all = false;
            // The loop goes by UTF-16 unit, so a character stored as a surrogate pair becomes two
            // question marks.
            b = '?';
        }
        out.append(static_cast<char>(b));
    }
    if (lossless)
        *lossless = all;
    return out;
}

bool Win1252::canEncode(const QString& text)
{
    bool ok = true;
    encode(text, &ok);
    return ok;
}

namespace {
// Plain ASCII is the same in both encodings: the database's codes and most of
// its names pass through without a round trip over QString.
bool isAscii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
} // namespace

std::string Win1252::toUtf8(std::string_view win1252)
{
    if (isAscii(win1252))
        return std::string(win1252);
    // Every character of the code page is below U+FFFF: two or three bytes.
    std::string out;
    out.reserve(win1252.size() * 2);
    for (char ch : win1252) {
        const char16_t c = charOf(static_cast<unsigned char>(ch));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes 0xC3 0xA9: the upper bits (3) go into the lead byte, the low six
            // (0x29) into the second.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Win1252::fromUtf8(std::string_view utf8, bool* lossless)
{
    // encode is not called on this path, so the flag has to be set here.
    if (isAscii(utf8)) {
        if (lossless)
            *lossless = true;
        return std::string(utf8);
    }
    // Malformed UTF-8 turns into U+FFFD in the QString; the code page lacks it, so it ends as '?'
    // and clears the flag.
    QByteArray b = encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), lossless);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

bool Win1252::isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned int cp;
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte: 0xE2 0x82 at the end of the input is
        // refused before anything past the end is read.
        if (i + static_cast<size_t>(extra) >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

QString Win1252::decodeGuess(std::string_view bytes)
{
    // The UTF-8 test comes first because decode accepts any bytes: 0xC3 0xA9 is read as one
    // character here, not as two.
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return decode(bytes);
}

} // namespace vx
