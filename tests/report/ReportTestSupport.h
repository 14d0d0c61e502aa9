#pragma once
// Helpers of the report tests: a GUI application for fonts and painting, the
// poppler tools that read a PDF back, and a table of rows as a report source.
#include "report/ReportEngine.h"
#include <QStringList>
#include <vector>

namespace vx::test {

// Makes sure a QGuiApplication exists (fonts and PDF painting need one).
void ensureGuiApplication();

// Text of a PDF (all pages, or only page `page` when > 0), via poppler's pdftotext.
QString pdfText(const QString& path, int page = 0);
// Page count of a PDF, via poppler's pdfinfo (-1 when it cannot be read).
int pdfPageCount(const QString& path);

// Rows of a few named columns, walked by a report.
class RowTable {
public:
    explicit RowTable(QStringList columns)
        : columns_(std::move(columns))
    {}
    void add(QStringList values) { rows_.push_back(std::move(values)); }
    QString value(const QString& column) const;
    ReportSource source(const QString& groupColumn = {});
    int current() const { return current_; }

private:
    QStringList columns_;
    std::vector<QStringList> rows_;
    int current_ = -1;
};

// A text item at (left, top) mm showing `value`.
ReportItem textItem(double left, double top, double width, std::function<QString()> value, int pointSize = 8);

} // namespace vx::test
