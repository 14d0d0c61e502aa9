#include "comparison/FilePairCheck.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vx {

namespace {

// Whether two files of the same size hold the same bytes; false when either
// cannot be read.
bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = qint64(1) << 20;
    while (true) {
        const QByteArray ba = fa.read(kChunk);
        const QByteArray bb = fb.read(kChunk);
        if (ba != bb)
            return false;
        if (ba.isEmpty())
            return fa.atEnd() && fb.atEnd();
    }
}

// Months, years and entity codes are numbers: "01" and "1" are the same.
bool sameNumber(const QString& a, const QString& b)
{
    bool numberA = false;
    bool numberB = false;
    const qlonglong na = a.toLongLong(&numberA);
    const qlonglong nb = b.toLongLong(&numberB);
    return numberA && numberB ? na == nb : a == b;
}

} // namespace

bool FilePairCheck::sameFile(const SlotFile& first, const QString& path)
{
    if (!first.known() || first.path.isEmpty())
        return false;
    const QFileInfo earlier(first.path);
    const QFileInfo now(path);
    if (!now.exists())
        return false;
    const QString canonical = now.canonicalFilePath();
    if (earlier.exists() && !canonical.isEmpty() && canonical == earlier.canonicalFilePath())
        return true;
    // A copy: same size as file 1 had, and the same bytes as file 1 has now
    // (file 1 still as it was read).
    return first.size >= 0 && now.size() == first.size && earlier.exists() && earlier.size() == first.size
        && sameBytes(first.path, path);
}

QString FilePairCheck::sameFileMessage(const SlotFile& first)
{
    return QStringLiteral("O arquivo informado é o mesmo já inserido como arquivo 1 (%1).\r"
                          "Informe o arquivo gerado agora para comparar com ele.")
        .arg(first.fileName);
}

QStringList FilePairCheck::mismatchQuestions(const SlotFile& first, const SlotFile& second)
{
    QStringList questions;
    // What only one of the files names cannot tell them apart: the month is
    // compared when both name it, and so is the year.
    const bool monthsDiffer =
        !first.month.isEmpty() && !second.month.isEmpty() && !sameNumber(first.month, second.month);
    const bool yearsDiffer = !first.year.isEmpty() && !second.year.isEmpty() && !sameNumber(first.year, second.year);
    if (monthsDiffer || yearsDiffer)
        questions << QStringLiteral("Os arquivos são de meses diferentes: %1 e %2. Deseja continuar?")
                         .arg(first.period(), second.period());
    if (!first.entity.isEmpty() && !second.entity.isEmpty() && !sameNumber(first.entity, second.entity))
        questions << QStringLiteral("Os arquivos são de entidades diferentes: %1 e %2. Deseja continuar?")
                         .arg(first.entity, second.entity);
    return questions;
}

} // namespace vx
