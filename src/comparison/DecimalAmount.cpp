/*
 * Turns decimal text into an exact integer count of units plus a scale, so that amounts need no
 * floating point; "-12,50" becomes units -1250, scale 2. Text that is no number and numbers with
 * too many digits are told apart by the status, which rescaling checks before it widens a value.
 */
#include "comparison/DecimalAmount.h"

namespace vx {

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The blanks that the schema's whitespace rule takes away around a value.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

DecimalAmount DecimalAmount::parse(std::string_view text)
{
    DecimalAmount a;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int integerDigits = 0;
    int significant = 0;
    int64_t units = 0;
    bool tooLarge = false;
    auto take = [&](char c) {
        // Zeros right after the separator are skipped too, but still count in the scale: "0.05"
        // gives units 5, scale 2.
        if (significant == 0 && c == '0')
            return; // leading zeros take no room
        if (++significant > maxDigits) {
            tooLarge = true;
            return;
        }
        units = units * 10 + (c - '0');
    };
    while (i < text.size() && isDigit(text[i])) {
        take(text[i++]);
        ++integerDigits;
    }
    int scale = 0;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            take(text[i++]);
            ++scale;
        }
    }
    // "5." and ".5" pass; "1.234,56" stops at the comma and keeps the initial status, even when
    // its digits are too many.
    if (integerDigits + scale == 0 || i != text.size())
        return a; // no digit at all, or something after the number
    if (tooLarge || scale > maxDigits) {
        a.status = Status::TooLarge;
        return a;
    }
    a.status = Status::Ok;
    a.units = negative ? -units : units;
    a.scale = scale;
    return a;
}

DecimalAmount DecimalAmount::rescaled(int newScale) const
{
    DecimalAmount a = *this;
    // A smaller scale returns the value unchanged, so no digits are ever dropped.
    if (status != Status::Ok || newScale <= scale)
        return a;
    int64_t magnitude = units < 0 ? -units : units;
    int digits = 0;
    for (int64_t m = magnitude; m > 0; m /= 10)
        ++digits;
    // Checked before multiplying, so units cannot outgrow maxDigits; zero fits any scale.
    if (magnitude != 0 && digits + (newScale - scale) > maxDigits) {
        a.status = Status::TooLarge;
        return a;
    }
    for (int s = scale; s < newScale; ++s)
        a.units *= 10;
    a.scale = newScale;
    return a;
}

} // namespace vx
