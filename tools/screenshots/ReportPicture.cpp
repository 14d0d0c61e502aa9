#include "ReportPicture.h"
#include "comparison/ComparisonReport.h"
#include "forms/ComparisonView.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

namespace vx {

namespace {

constexpr int kPdfPictureDpi = 60; // pdftoppm -r 60: small files
constexpr int kPreviewDpi = 96;    // the preview at 100 % on a usual screen
constexpr double kMmPerInch = 25.4;

// pdftoppm draws the PDF's first page. False when it is not there (Windows)
// or fails.
bool drawnFromPdf(ComparisonReport& report, const QString& pngPath)
{
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString pdf = work.filePath(QStringLiteral("relatorio.pdf"));
    report.writePdf(pdf);
    const QString prefix = work.filePath(QStringLiteral("pagina"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kPdfPictureDpi), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
             prefix});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    QFile::remove(pngPath);
    return QFile::copy(prefix + QStringLiteral(".png"), pngPath);
}

// The first page as the preview paints it at 100 %, where no pdftoppm can be
// started (a small font drawn by the system at 60 dpi loses its underscores).
bool paintedAsPreview(ComparisonReport& report, const QString& pngPath)
{
    if (report.beginPages() < 1)
        return false;
    const QSize size = report.engine().pageLayout().fullRectPixels(kPreviewDpi).size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = int(std::lround(kPreviewDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        const double margin = report.engine().marginMm * kPreviewDpi / kMmPerInch;
        p.translate(margin, margin);
        report.paintPage(p, 0);
    }
    report.endPages();
    QFile::remove(pngPath);
    return image.save(pngPath, "PNG");
}

bool pdftoppmStarts()
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-v")});
    const bool started = p.waitForStarted(10000);
    p.waitForFinished(10000);
    return started;
}

} // namespace

bool saveReportPicture(QWidget* window, const QString& pngPath)
{
    auto* view = qobject_cast<ComparisonView*>(window);
    if (!view)
        return false;
    if (pdftoppmStarts())
        return drawnFromPdf(*view->makeReport(), pngPath);
    return paintedAsPreview(*view->makeReport(), pngPath);
}

} // namespace vx
