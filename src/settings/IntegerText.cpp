/*
 * tryToInt() does the parsing in a long long and stores the result only on success, so a refused
 * text leaves the caller's variable untouched; toInt() wraps it and turns a refusal into a
 * ConversionError.
 */
#include "settings/IntegerText.h"
#include "core/Errors.h"
#include <limits>

namespace vx {

bool IntegerText::tryToInt(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Covers an empty text, blanks alone and a lone sign.
    if (i >= n)
        return false;
    long long v = 0;
    for (; i < n; ++i) {
        QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
        // Checked after each digit so that v cannot overflow. The limit is one above the int
        // maximum to let "-2147483648" through; 2147483648 without the minus is refused below.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    value = static_cast<int>(v);
    return true;
}

int IntegerText::toInt(const QString& text)
{
    int v = 0;
    if (!tryToInt(text, v))
        throw ConversionError(
            (QStringLiteral("'") + text + QStringLiteral("' não é um número inteiro válido")).toStdString());
    return v;
}

} // namespace vx
