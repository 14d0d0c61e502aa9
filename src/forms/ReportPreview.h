#pragma once
// The on-screen preview of a printed analysis: maximised, at 80 % zoom, A4
// landscape, from which the user prints or saves the report as a PDF file
// (with a suggested file name). Pages are painted as they come into sight;
// what the preview held goes back to the system when it closes.
#include <QString>

class QPrinter;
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
};

} // namespace vx
