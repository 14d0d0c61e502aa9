#pragma once
// The on-screen preview of a printed analysis: maximised, at 80 % zoom, A4
// landscape, from which the user prints or saves the report as a PDF file
// (the default, with a suggested file name).
#include <QString>

class QPrinter;
class QPrintPreviewWidget;
class QWidget;

namespace vx {

class ComparisonReport;

class ReportPreview {
public:
    // Shows the preview and returns when the user closes it.
    static void show(ComparisonReport& report, const QString& suggestedPdfName, QWidget* parent);

    // Sets up a printer as the preview uses it: A4 landscape, 6.35 mm margins,
    // PDF output into `pdfPath`.
    static void preparePrinter(QPrinter& printer, const QString& pdfPath);

    // Scrolls the preview to the top of its first page (the left edge when
    // the page is wider than the view).
    static void showTopOfFirstPage(QPrintPreviewWidget* preview);
};

} // namespace vx
