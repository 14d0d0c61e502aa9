#pragma once
// A small banded report engine: page header, group header (kept together on a
// page), detail, optional footers, laid out in millimetres on A4 landscape.
// Items are texts, fields of the current row, rectangles, lines and images.
// A summary band, when it has a height, ends the report on a page of its own.
// The report renders page by page to any QPagedPaintDevice (printer, PDF
// writer), or one page at a time for a preview, without holding its pages.
//
// Rendering, writing a PDF and printing run as a long step on a worker
// (LongStep), the asking thread waiting through the dialog service: the
// value and image functions of the items, and the source's functions, are
// then called on the worker, and whatever they read must stay still until
// the step ends (the caller shows the wait dialog, and offers "Cancelar").
// Painting one page for a preview runs on the calling thread.
#include "report/ReportPagination.h"
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QPrinter;

namespace vx {

class LongStep;

struct ReportItem {
    enum class Kind { Text, Rect, Line, Image };
    Kind kind = Kind::Text;
    QRectF mm;                      // left, top, width, height in millimetres from the band's top-left
    QString text;                   // Text: fixed text; when `value` is set, it gives the text
    std::function<QString()> value; // Text: computed for the current row (fields, status, page number)
    QFont font;                     // Text
    QColor color = Qt::black;       // Text colour, Rect fill, Line colour
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    double lineWidthPt = 0.75;     // Line
    std::function<QImage()> image; // Image, stretched into the box
    bool fullWidth = false;        // Line: across the page width
    // Text: when set and it answers true for the current row, the text is
    // drawn bold in `emphasisColor` (a value that differs between two files).
    std::function<bool()> emphasis;
    QColor emphasisColor = QColor(160, 0, 0);
};

struct ReportBand {
    double heightMm = 0;
    std::vector<ReportItem> items;
    bool visible() const { return heightMm > 0; }
};

// Where the rows come from: the engine walks them in order and asks the
// group key of each row.
struct ReportSource {
    std::function<int()> rowCount;
    std::function<void(int)> moveTo;   // make row i current for the value functions
    std::function<QString()> groupKey; // empty function: no groups
};

class ReportEngine {
public:
    ReportBand pageHeader, groupHeader, detail, groupFooter, pageFooter;
    ReportBand summary; // after the rows, on a last page of its own (with the page header and footer)
    double marginMm = 6.35;
    QString title;

    // Page number and count text ("Página:" is a separate item), set while rendering.
    int currentPage() const { return page_; }
    int pageCount() const { return pages_; }
    QString pageText() const; // "1 de 3"

    // Works out where the pages of `source`'s rows break (and so the page
    // count), without painting anything. Throws AppError when the report
    // cannot be laid out.
    ReportPageMap paginate(const ReportSource& source);
    // Paints page `page` (0-based) of `pages` with `painter`, whose origin is
    // the top-left corner of the printable area.
    void paintPage(QPainter& painter, const ReportSource& source, const ReportPageMap& pages, int page);

    // Renders every page, one after the other, on a worker, reporting
    // "Página N de M" to the wait dialog; returns the page count. Throws
    // AppError on a device error, OperationCancelled when the user cancels
    // in the wait dialog. The device gets the report's page (A4 landscape,
    // margins marginMm); band positions count from the top-left corner
    // inside the margins.
    int render(QPagedPaintDevice& device, const ReportSource& source);
    // Writes a PDF file whole or not at all: it is written under a temporary
    // name in the same folder and takes the path's name only when complete,
    // so an error or a cancel leaves an earlier file of that name untouched.
    void writePdf(const QString& path, const ReportSource& source);
    // Prints every page on `printer`, whose print dialog was answered, as
    // render does. A cancel aborts the print job before it is handed to the
    // system, where the printer allows it; otherwise what was painted so far
    // goes to the printer.
    enum class PrintRun { Printed, CancelledAborted, CancelledNotAborted };
    PrintRun print(QPrinter& printer, const ReportSource& source);

    // The report's page: A4 landscape with marginMm on every side. A print
    // preview's printer can be given it before the preview opens.
    QPageLayout pageLayout() const;
    // Printable width and height in millimetres (inside the margins).
    QSizeF printableSizeMm() const;

private:
    // Lays the pages out and paints them on `device` inside the step;
    // `cancelled` runs, while painting is still open, when the user has
    // cancelled (before OperationCancelled leaves).
    int paintAll(QPagedPaintDevice& device, const ReportSource& source, LongStep& step,
                 const std::function<void()>& cancelled = {});

    int page_ = 0;
    int pages_ = 0;
};

} // namespace vx
