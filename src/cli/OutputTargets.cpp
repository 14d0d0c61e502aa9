#include "cli/OutputTargets.h"
#include "os/Paths.h"
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace vx {

namespace {

std::filesystem::path fsPath(const QString& p)
{
    return os::fsPath(p.toStdU16String());
}

// Whether both names lead to the same file: the same path, another spelling
// of it, a link to it or a hard link. A name that does not exist is no file.
bool sameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(fsPath(a), fsPath(b), ec);
    return !ec && same;
}

} // namespace

QString OutputTargets::problem(const CompareOptions& o)
{
    const struct {
        const char* option;
        const QString& path;
    } outputs[] = {{"--salvar", o.savePacket}, {"--csv", o.csv}, {"--xlsx", o.xlsx}, {"--pdf", o.pdf}};
    const QString inputs[] = {o.file1, o.file2};
    for (const auto& out : outputs) {
        if (out.path.isEmpty())
            continue;
        const QString option = QString::fromLatin1(out.option);
        for (int i = 0; i < 2; ++i) {
            if (sameFile(out.path, inputs[i]))
                return QStringLiteral("O arquivo de saída de %1 (%2) é o arquivo %3 de entrada (%4); "
                                      "escolha outro nome para não substituí-lo. Nada foi gravado.")
                    .arg(option, out.path)
                    .arg(i + 1)
                    .arg(inputs[i]);
        }
        if (QFileInfo(out.path).isSymLink())
            return QStringLiteral("O arquivo de saída de %1 (%2) é um link simbólico para %3; a gravação "
                                  "substituiria outro arquivo. Remova o link ou escolha outro nome. "
                                  "Nada foi gravado.")
                .arg(option, out.path, QFileInfo(out.path).symLinkTarget());
    }
    return {};
}

} // namespace vx
