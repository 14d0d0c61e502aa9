#include "forms/ReportPreview.h"
#include "comparison/ComparisonReport.h"
#include "os/HeapTuning.h"
#include "forms/ReportPreviewDialog.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStandardPaths>
#include <exception>

namespace vx {

void ReportPreview::preparePrinter(QPrinter& printer, const QString& pdfPath)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    printer.setFullPage(false);
}

void ReportPreview::show(ComparisonReport& report, const QString& suggestedPdfName, QWidget* parent)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();

    // Entity and logo are read before the preview opens, so that a database
    // error reaches the user before any window of the report.
    report.prepare();

    std::exception_ptr failure;
    {
        ReportPreviewDialog dialog(report, QDir(folder).filePath(suggestedPdfName), parent);
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.exec();
        failure = dialog.failure();
    }
    // The pictures of the pages shown, and whatever painting them took, go
    // back to the system now, not when the program ends.
    os::HeapTuning::giveBackFreedMemory();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vx
