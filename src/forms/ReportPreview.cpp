#include "forms/ReportPreview.h"
#include "dialogs/DialogService.h"
#include "comparison/ComparisonReport.h"

#include <QDir>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <exception>

namespace vx {

void ReportPreview::showTopOfFirstPage(QPrintPreviewWidget* preview)
{
    // A new zoom keeps the view's centre: the preview would open in the
    // middle of the report.
    if (auto* view = preview->findChild<QGraphicsView*>()) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    }
    preview->setCurrentPage(1);
}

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
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, QDir(folder).filePath(suggestedPdfName));
    printer.setDocName(report.title());

    // Entity and logo are read before the preview opens, so that a database
    // error reaches the user before any window of the report.
    report.prepare();

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Visualizar Impressão - %1").arg(report.title()));
    std::exception_ptr failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        if (failure)
            return;
        try {
            // Pages of a long analysis take a while: the wait dialog counts them.
            WaitGuard wait(QStringLiteral("Gerando Relatório..."));
            report.render(*p);
        } catch (...) {
            // The error leaves once the dialog is closed, not through its painting.
            failure = std::current_exception();
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        }
    });
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
        // The dialog fits the page when it opens; the report opens at 80 %.
        QTimer::singleShot(0, preview, [preview] {
            preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
            preview->setZoomFactor(0.8);
            showTopOfFirstPage(preview);
        });
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vx
