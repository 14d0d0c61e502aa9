/*
 * Carries what is known of the two compared files, and the time of the last save, to and from a
 * table's named values, and words it for display. store() and from() build the names with the same
 * key(), so a change there also cuts the link to analyses saved earlier.
 */
#include "comparison/ComparisonFiles.h"
#include "memtable/MemTable.h"
#include <QStringList>

namespace vx {

namespace {

const char* const kSavedAt = "SALVO_EM";

std::string key(int slotNumber, const char* what)
{
    // Slot 1 with "NOME" gives ARQUIVO1_NOME.
    return "ARQUIVO" + std::to_string(slotNumber) + "_" + what;
}

QString text(const MemTable& table, const std::string& name)
{
    return QString::fromStdString(table.param(name));
}

// File names may hold anything the system allows; XML carries no control
// characters, so they are written as "?" rather than fail the save.
std::string printable(const QString& value)
{
    // A tab or line break becomes "?" while a blank (0x20) stays, so a stored path can differ from
    // the real one.
    QString out = value;
    for (QChar& c : out)
        if (c.unicode() < 0x20)
            c = QLatin1Char('?');
    return out.toStdString();
}

} // namespace

void ComparisonFiles::clear()
{
    slot[0] = SlotFile{};
    slot[1] = SlotFile{};
    savedAt = QDateTime();
}

void ComparisonFiles::store(MemTable& table) const
{
    for (int n = 1; n <= 2; ++n) {
        const SlotFile& f = of(n);
        // An unknown slot is skipped, not erased: values the table already holds for it remain.
        if (!f.known())
            continue;
        table.setParam(key(n, "NOME"), printable(f.fileName));
        table.setParam(key(n, "CAMINHO"), printable(f.path));
        // A negative size means unknown and is not written; from() turns a missing, unreadable or
        // negative number into -1.
        if (f.size >= 0)
            table.setParam(key(n, "TAMANHO"), std::to_string(f.size));
        table.setParam(key(n, "MES"), printable(f.month));
        table.setParam(key(n, "ANO"), printable(f.year));
        table.setParam(key(n, "ENTIDADE"), printable(f.entity));
    }
    // Qt writes no offset for a plain local time, hence the conversion: 14:05 in a zone three
    // hours behind UTC is stored ending in 14:05:00-03:00.
    if (savedAt.isValid())
        table.setParam(kSavedAt, savedAt.toOffsetFromUtc(savedAt.offsetFromUtc()).toString(Qt::ISODate).toStdString());
}

ComparisonFiles ComparisonFiles::from(const MemTable& table)
{
    ComparisonFiles files;
    for (int n = 1; n <= 2; ++n) {
        SlotFile& f = files.of(n);
        f.fileName = text(table, key(n, "NOME"));
        // The name is read first because known() is asked while the other fields are still unset.
        if (!f.known())
            continue;
        f.path = text(table, key(n, "CAMINHO"));
        bool number = false;
        const qint64 size = text(table, key(n, "TAMANHO")).toLongLong(&number);
        f.size = number && size >= 0 ? size : -1;
        f.month = text(table, key(n, "MES"));
        f.year = text(table, key(n, "ANO"));
        f.entity = text(table, key(n, "ENTIDADE"));
    }
    const QDateTime saved = QDateTime::fromString(text(table, kSavedAt), Qt::ISODate);
    // The stored offset fixes the instant; it is then shown in the zone of the computer that opens
    // the analysis.
    if (saved.isValid())
        files.savedAt = saved.toLocalTime();
    return files;
}

QString ComparisonFiles::caption() const
{
    if (!slot[0].known() && !slot[1].known() && !savedAt.isValid())
        return {};
    QStringList parts;
    // One known file is enough for both slots to get their caption.
    if (slot[0].known() || slot[1].known()) {
        for (int n = 1; n <= 2; ++n)
            parts << of(n).caption(n);
    }
    if (savedAt.isValid())
        parts << QStringLiteral("Análise salva em ") + savedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return parts.join(QStringLiteral("   "));
}

QString ComparisonFiles::shortRole(int slotNumber) const
{
    const QString when = of(slotNumber).shortPeriod();
    if (when.isEmpty())
        return QStringLiteral("Arquivo %1").arg(slotNumber);
    return SlotFile::role(slotNumber) + QLatin1Char(' ') + when;
}

} // namespace vx
