/*
 * Chains the report writer and an external converter through a temporary folder, which
 * QTemporaryDir deletes on return; the picture therefore has to be copied out before the function
 * ends.
 */
#include "ReportPicture.h"
#include "comparison/ComparisonReport.h"
#include "forms/ComparisonView.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace vx {

bool saveReportPicture(QWidget* window, const QString& pngPath)
{
    auto* view = qobject_cast<ComparisonView*>(window);
    if (!view)
        return false;
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString pdf = work.filePath(QStringLiteral("relatorio.pdf"));
    view->makeReport()->writePdf(pdf);
    const QString prefix = work.filePath(QStringLiteral("pagina"));
    QProcess p;
    // With -singlefile pdftoppm adds no page number to the name, so the output is exactly
    // "pagina.png", the file copied below.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
             prefix});
    // Also false when pdftoppm could not be started or runs longer than 60 seconds.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
    QFile::remove(pngPath);
    return QFile::copy(prefix + QStringLiteral(".png"), pngPath);
}

} // namespace vx
