/*
 * Cuts and searches text with 1-based positions, converting to Qt's 0-based indexes inside each
 * function. A bad position gives an empty text or 0 instead of an error, so the results can be fed
 * into further arithmetic.
 */
#include "errors/MessageText.h"

namespace vx {

QString MessageText::copy(const QString& text, qint64 start, qint64 length)
{
    if (length <= 0)
        return {};
    // The length is not shortened when the start is moved: copy("abc", -2, 2) gives "ab".
    if (start < 1)
        start = 1;
    if (start > text.size())
        return {};
    const qint64 available = text.size() - (start - 1);
    return text.mid(start - 1, length < available ? length : available);
}

QString MessageText::from(const QString& text, qint64 start)
{
    // The extra 1 keeps the length above zero; copy still stops at the end.
    return copy(text, start, text.size() + 1);
}

qint64 MessageText::pos(const QString& needle, const QString& text)
{
    return posFrom(needle, text, 1);
}

qint64 MessageText::posFrom(const QString& needle, const QString& text, qint64 start)
{
    if (start < 1)
        start = 1;
    if (needle.isEmpty() || start > text.size())
        return 0;
    const qsizetype i = text.indexOf(needle, start - 1, Qt::CaseSensitive);
    // Qt reports -1 for absent and 0 for the first character; here these become 0 and 1.
    return i < 0 ? 0 : i + 1;
}

QString MessageText::upTo(const QString& text, qint64 start, QChar stop)
{
    if (start < 1)
        start = 1;
    if (start > text.size())
        return {};
    const qsizetype i = text.indexOf(stop, start - 1);
    return i < 0 ? text.mid(start - 1) : text.mid(start - 1, i - (start - 1));
}

QString MessageText::upper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

QString MessageText::lower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

QString MessageText::trim(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    // Stops at b, so a text of blanks alone ends up empty.
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

} // namespace vx
