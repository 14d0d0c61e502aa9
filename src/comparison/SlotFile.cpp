/*
 * Takes a slot's file details from the disk and turns the header's month and year into Portuguese
 * captions; a part that is unknown is left out of the text.
 */
#include "comparison/SlotFile.h"
#include <QFileInfo>

namespace vx {

namespace {

// The month with two digits ("3" -> "03"); a text that is no month number as it is.
QString twoDigitMonth(const QString& month)
{
    // "3" gives "03" and "12" stays; "abc", "-1" and "100" come back unchanged, as they fail the
    // number test or the range 0 to 99.
    bool number = false;
    const int m = month.toInt(&number);
    return number && m >= 0 && m < 100 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : month;
}

} // namespace

void SlotFile::takeFile(const QString& path)
{
    const QFileInfo info(path);
    fileName = info.fileName();
    this->path = info.absoluteFilePath();
    size = info.size();
}

QString SlotFile::period() const
{
    if (month.isEmpty())
        return {};
    const QString mm = twoDigitMonth(month);
    return year.isEmpty() ? mm : mm + QLatin1Char('/') + year;
}

QString SlotFile::shortPeriod() const
{
    if (month.isEmpty())
        return {};
    const QString mm = twoDigitMonth(month);
    // Year "2024" gives "24"; a year of two characters or fewer is kept whole.
    return year.isEmpty() ? mm : mm + QLatin1Char('/') + year.right(2);
}

QString SlotFile::role(int slot)
{
    return slot == 1 ? QStringLiteral("aceito") : QStringLiteral("gerado");
}

QString SlotFile::caption(int slot) const
{
    QString text = QStringLiteral("Arquivo %1 (%2): ").arg(slot).arg(role(slot));
    if (!known())
        return text + QStringLiteral("—");
    text += fileName;
    const QString when = period();
    if (!when.isEmpty())
        text += QStringLiteral(" — ") + when;
    return text;
}

} // namespace vx
