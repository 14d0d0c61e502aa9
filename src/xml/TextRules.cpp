/*
 * Small text conversions that do not depend on the locale: ASCII upper-casing, cutting UTF-8 by
 * characters and strict reading of 32-bit integers. integerOrEmpty and twoDigitCode leave the
 * parsing to toInteger, whose ConversionError quotes the text and names the element.
 */
#include "xml/TextRules.h"
#include "core/Errors.h"
#include <charconv>
#include <limits>

namespace vx {

namespace {
bool isBlank(char c)
{
    // The cast keeps bytes from 0x80 up, such as those of accented UTF-8 letters, from comparing
    // as negative and being trimmed.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}
} // namespace

std::string TextRules::asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return out;
}

// The result is a view into the caller's text and must not outlive it. A count of 0 or less gives
// an empty view.
std::string_view TextRules::utf8Left(std::string_view text, int count)
{
    size_t i = 0;
    int chars = 0;
    while (i < text.size() && chars < count) {
        ++i;
        // skip continuation bytes of the same character
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return text.substr(0, i);
}

int32_t TextRules::toInteger(std::string_view text, std::string_view what)
{
    std::string_view t = trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    bool ok = i < t.size();
    int64_t v = 0;
    for (; ok && i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            ok = false;
            break;
        }
        v = v * 10 + (t[i] - '0');
        // One above the int32 maximum passes here because the sign is not applied yet:
        // "-2147483648" needs it, while "2147483648" fails the range check below. Stopping early
        // also keeps v from overflowing, however many digits follow.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) {
            ok = false;
            break;
        }
    }
    if (ok) {
        if (negative)
            v = -v;
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            ok = false;
    }
    if (!ok) {
        throw ConversionError("O valor '" + std::string(text) + "' do elemento " + std::string(what)
                              + " não é um número inteiro válido.");
    }
    return int32_t(v);
}

std::string TextRules::integerOrEmpty(std::string_view text, std::string_view what)
{
    // Blanks alone are not empty: they reach toInteger and throw. " +007" gives "7".
    if (text.empty())
        return {};
    return std::to_string(toInteger(text, what));
}

// 5 gives "05", -5 gives "-05" and 123 stays "123". The value is widened before it is negated,
// since the magnitude of the int32 minimum does not fit in int32.
std::string TextRules::twoDigitCode(std::string_view text, std::string_view what)
{
    const int32_t v = toInteger(text, what);
    // The digits of the magnitude, a zero before a single one, the sign first.
    const long long magnitude = v < 0 ? -static_cast<long long>(v) : v;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    std::string out;
    if (v < 0)
        out.push_back('-');
    if (end - digits < 2)
        out.push_back('0');
    out.append(digits, static_cast<std::size_t>(end - digits));
    return out;
}

} // namespace vx
