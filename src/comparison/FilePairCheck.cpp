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

// Entity codes are numbers: "01" and "1" name the same entity.
bool sameEntity(const QString& a, const QString& b)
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
    const QString p1 = first.period();
    const QString p2 = second.period();
    if (!p1.isEmpty() && !p2.isEmpty() && p1 != p2)
        questions << QStringLiteral("Os arquivos são de meses diferentes: %1 e %2. Deseja continuar?").arg(p1, p2);
    if (!first.entity.isEmpty() && !second.entity.isEmpty() && !sameEntity(first.entity, second.entity))
        questions << QStringLiteral("Os arquivos são de entidades diferentes: %1 e %2. Deseja continuar?")
                         .arg(first.entity, second.entity);
    return questions;
}

} // namespace vx
