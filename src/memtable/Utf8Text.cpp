/*
 * Walks bytes as UTF-8 with one shared decoder step, which gives the length of a valid sequence or
 * 0. Counting and cutting step over an invalid byte as if it were one character, while the
 * validity checks stop at it. The Windows-1252 side maps each byte to a code point and writes that
 * out as UTF-8, so its result does not depend on what the bytes looked like as UTF-8.
 */
#include "memtable/Utf8Text.h"
#include <cstdint>
#include <cstring>

namespace vx {

// Reads p[0] unconditionally, so `left` must be at least 1. The lead byte fixes the length and the
// range of the second byte; later bytes only need to be continuation bytes.
std::size_t Utf8Text::sequenceLength(const unsigned char* p, std::size_t left)
{
    unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        // For example, E0 80 80 would spell U+0000 in three bytes; the smallest code point that
        // needs three is U+0800, written E0 A0 80.
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before any further byte is read, so a sequence cut off by the end of the text counts
    // as invalid.
    if (left < len)
        return 0;
    if (p[1] < lo || p[1] > hi)
        return 0;
    for (std::size_t i = 2; i < len; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return len;
}

std::string_view Utf8Text::cutToChars(std::string_view text, std::size_t chars)
{
    if (text.size() <= chars)
        return text; // fewer bytes than allowed characters: nothing to cut
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t pos = 0;
    std::size_t count = 0;
    // Cutting "ação" (6 bytes) to 2 characters takes 1 byte for "a" and 2 for "ç", so the first 3
    // bytes are returned.
    while (pos < text.size() && count < chars) {
        std::size_t len = sequenceLength(p + pos, text.size() - pos);
        pos += len == 0 ? 1 : len;
        ++count;
    }
    return text.substr(0, pos);
}

std::size_t Utf8Text::charCount(std::string_view text)
{
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t pos = 0;
    std::size_t count = 0;
    while (pos < text.size()) {
        std::size_t len = sequenceLength(p + pos, text.size() - pos);
        pos += len == 0 ? 1 : len;
        ++count;
    }
    return count;
}

bool Utf8Text::isValid(std::string_view text)
{
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Plain ASCII, eight bytes at a time.
        while (pos + 8 <= text.size()) {
            uint64_t block;
            std::memcpy(&block, p + pos, 8);
            // A set top bit in any of the eight bytes means that the block is not plain ASCII; the
            // code below then takes one character and the block loop is tried again.
            if (block & 0x8080808080808080ull)
                break;
            pos += 8;
        }
        if (pos >= text.size())
            break;
        if (p[pos] < 0x80) {
            ++pos;
            continue;
        }
        std::size_t len = sequenceLength(p + pos, text.size() - pos);
        if (len == 0)
            return false;
        pos += len;
    }
    return true;
}

// Applies the same test as isValid, but keeps the position. A sequence cut short at the end is
// reported at its lead byte.
std::size_t Utf8Text::firstInvalid(std::string_view text)
{
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = sequenceLength(p + pos, text.size() - pos);
        if (len == 0)
            return pos;
        pos += len;
    }
    return std::string_view::npos;
}

bool Utf8Text::hasMultiByteSequence(std::string_view text)
{
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    // Moves one byte at a time, so an invalid byte does not hide a sequence after it: E9 20 C3 A9
    // fails at E9 and is recognised at C3.
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        if (p[pos] >= 0x80 && sequenceLength(p + pos, text.size() - pos) > 1)
            return true;
    return false;
}

std::size_t Utf8Text::firstWithoutWin1252Character(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
        switch (static_cast<unsigned char>(bytes[pos])) {
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D: return pos;
        default: break;
        }
    }
    return std::string_view::npos;
}

std::string Utf8Text::fromWin1252(std::string_view bytes)
{
    // Code points of 0x80..0x9F; the five bytes without a character keep their value.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        char32_t cp = c;
        if (c < 0x80) {
            out.push_back(ch);
            continue;
        }
        // From 0xA0 upwards a Windows-1252 byte equals its code point, so only 0x80..0x9F need the
        // table: 0x80 becomes U+20AC, while 0xE9 stays U+00E9.
        if (c < 0xA0)
            cp = high[c - 0x80];
        append(out, cp);
    }
    return out;
}

// The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
// The code point is not checked, so the caller must keep it within range.
void Utf8Text::append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace vx
