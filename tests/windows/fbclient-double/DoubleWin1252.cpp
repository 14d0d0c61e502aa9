// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleWin1252.h"

namespace fbdouble {

namespace {
// WIN1252's bytes 0x80-0x9F (0: not defined there).
const char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

// Decodes one code point at a time and writes one byte for it: the bytes E2 82 AC give 0x20AC,
// entry 0 of kHigh, and so 0x80. Expects well-formed UTF-8.
std::string win1252(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0)
            cp = c & 0x07, n = 4;
        else if (c >= 0xE0)
            cp = c & 0x0F, n = 3;
        else if (c >= 0xC0)
            cp = c & 0x1F, n = 2;
        // The bound on i + k keeps a sequence cut off at the end of the text from being read past
        // it.
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        // Stays '?' when WIN1252 has no such character. The zeros in kHigh cannot match, as code
        // point 0 was already written above.
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp)
                mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

} // namespace fbdouble
