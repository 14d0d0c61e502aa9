/*
 * Checks the whole text before rebuilding it, so a text that fails at any point comes back
 * unchanged. It copies characters and never makes a number, so no digit is rounded.
 */
#include "forms/AmountDisplay.h"
#include <string>

namespace vx {

namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

QString asWritten(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

} // namespace

QString AmountDisplay::text(std::string_view v)
{
    // A plain decimal: an optional minus, the whole part without leading
    // zeros, and optionally a point followed by at least one digit.
    std::size_t i = 0;
    const bool negative = i < v.size() && v[i] == '-';
    if (negative)
        ++i;
    const std::size_t wholeStart = i;
    while (i < v.size() && digit(v[i]))
        ++i;
    const std::size_t wholeEnd = i;
    // "-.5" has no whole digit and "007" has a leading zero, so both stay as written; "0" passes.
    if (wholeEnd == wholeStart || (v[wholeStart] == '0' && wholeEnd - wholeStart > 1))
        return asWritten(v);
    std::size_t fractionStart = wholeEnd;
    if (i < v.size() && v[i] == '.') {
        fractionStart = ++i;
        while (i < v.size() && digit(v[i]))
            ++i;
        if (i == fractionStart)
            return asWritten(v);
    }
    if (i != v.size())
        return asWritten(v);

    QString out;
    out.reserve(qsizetype(v.size() + v.size() / 3 + 1));
    if (negative)
        out += QLatin1Char('-');
    const std::size_t wholeDigits = wholeEnd - wholeStart;
    for (std::size_t k = 0; k < wholeDigits; ++k) {
        // A point goes in where the digits still to come are a multiple of three: for 2512400 at k
        // = 1 and 4, giving 2.512.400.
        if (k > 0 && (wholeDigits - k) % 3 == 0)
            out += QLatin1Char('.');
        out += QLatin1Char(v[wholeStart + k]);
    }
    // The two are equal only when no point was read.
    if (fractionStart != wholeEnd) {
        out += QLatin1Char(',');
        for (std::size_t k = fractionStart; k < v.size(); ++k)
            out += QLatin1Char(v[k]);
    }
    return out;
}

} // namespace vx
