#pragma once
// What the printed analyses of the two comparison windows share: the page
// (A4 landscape, 6.35 mm margins), the page header with the entity's logo,
// name, address and tax number, and the walk over the rows that the
// comparison table shows, in its order, with a group header band over each
// group. Each report puts its own items on the group header and adds its
// detail band.
//
// While it walks the rows (a PDF, a print job, a preview's pages), the report
// reads them by their place among those shown, never through the table's
// current row: the grid's cursor stays where it is, and a PDF or a print job
// written on a worker (see ReportEngine) reads the table while the
// user-interface thread, waiting for it, leaves the table alone. Outside a
// walk its items read the table's current row.
#include "comparison/RowDifferences.h"
#include "report/ReportEngine.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPrinter;

namespace vx {

class ComparisonSession;
class MemTable;

class ComparisonReport {
public:
    virtual ~ComparisonReport();
    ComparisonReport(const ComparisonReport&) = delete;
    ComparisonReport& operator=(const ComparisonReport&) = delete;

    ReportEngine& engine() { return engine_; }
    const QString& title() const { return title_; }

    // Reads the entity and logo for the page header, re-opening the entity
    // table when a file reading closed it. Database errors leave from here.
    void prepare();
    // Prints every page of the rows the table shows (preparing first when
    // that was not done) on a printer whose print dialog was answered; a
    // cancel in the wait dialog aborts the job where the printer allows.
    ReportEngine::PrintRun print(QPrinter& printer);
    // The same into a PDF file (written whole or not at all; a cancel in the
    // wait dialog leaves no file and an earlier one of that name untouched).
    void writePdf(const QString& path);

    // How many pages the rows would print on, without painting them.
    int countPages();

    // Prints only the marked rows of those the table shows (or all again).
    void setOnlyMarked(bool only) { onlyMarked_ = only; }
    bool onlyMarked() const { return onlyMarked_; }
    // Above this many pages "Imprimir Dados" offers to print only the rows
    // with inconsistencies.
    int largeReportPages = 1000;
    // Asks, when the report runs over largeReportPages and some but not all
    // of its rows are marked, whether to print only the marked rows; a Yes
    // makes the report print only those.
    void offerOnlyMarkedWhenLarge();

    // Page by page, for a preview: beginPages prepares the report, keeps the
    // grid still and works out the page breaks (returning the page count);
    // paintPage paints one page with the painter's origin at the top-left
    // corner of the printable area; endPages lets the table go (the
    // destructor does too).
    int beginPages();
    void paintPage(QPainter& painter, int page);
    void endPages();

    // Header data as read by the last render (for the preview's file name and tests).
    QString entityName() const { return clnt1_; }

protected:
    ComparisonReport(ComparisonSession& window, const QString& title, const QString& groupField);

    // Text of a field of the row the walk is at (outside a walk, of the
    // table's current row).
    QString field(const char* name) const;
    // A text item at (left, top) in mm, `width` wide.
    static ReportItem text(double left, double top, double width, const QString& fixed, const QFont& font,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    ReportItem fieldItem(double left, double top, double width, const std::string& name, const QFont& font,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) const;
    ReportItem statusItem(double left, double top, double width) const;
    static ReportItem rect(double left, double top, double width, double height, const QColor& fill);
    static ReportItem rule(double top, double widthPt = 0.75);
    static QFont arial(int pt, bool bold = false);
    static QFont times(int pt, bool bold = false);

    // Ends the report with a page that sums up the rows printed by the kind
    // of their difference.
    void addSummaryPage() { summaryPage_ = true; }

    // "Saldo Inicial aceito 03/24": a caption of a value of file `slot`,
    // by the file's role and month ("Saldo Inicial Arquivo 1" when the month
    // is not known, as in an analysis saved by an older version).
    QString slotCaption(const QString& base, int slot) const;

    // Page header common to both reports; `entityTops` are the tops of the
    // name, address and tax number lines.
    void buildPageHeader(double nameTop, double addressTop, double taxTop);
    // The group header band, `heightMm` high: a light-blue strip (`stripMm`)
    // with a rule along its top and one at `lowerRuleTop`, then `items`.
    void buildGroupHeader(double heightMm, const QRectF& stripMm, double lowerRuleTop, std::vector<ReportItem> items);
    // The group header of the reports grouped by entity: "ENTIDADE:" and the
    // entity's code on the strip, the caption "CONTA" below it.
    void buildEntityGroupHeader(double heightMm);

    ComparisonSession& window_;
    MemTable& table_;

private:
    class RowWalkGuard;
    ReportSource rowSource();
    // What a rendering needs from the user-interface thread before the rows
    // are walked (on a worker or not): the page header's data, the summary,
    // the table's order and filter worked out, the rows to print.
    ReportSource beginWalk();
    // The last page: the files compared and the rows printed, counted by
    // the kind of their difference.
    void buildSummary();
    // View positions of the marked rows among those the table shows.
    std::vector<int> markedRows() const;
    bool marked(int row) const;
    // Whether the current row is marked and the pair of `fieldName` differs:
    // such values are printed bold and darker.
    bool differs(const std::string& fieldName) const;

    ReportEngine engine_;
    QString title_;
    QString groupField_;
    QString clnt1_, endere_, cgc_;
    QImage logo_;
    bool prepared_ = false;
    bool summaryPage_ = false;
    RowDifferences differences_;
    bool onlyMarked_ = false;
    std::vector<int> rows_; // the marked rows printed, while onlyMarked_
    int row_ = -1;          // the row the walk is at, among those the table shows; -1: the table's current row
    // While a preview shows the pages.
    std::unique_ptr<RowWalkGuard> pagesGuard_;
    ReportSource pagesSource_;
    ReportPageMap pagesMap_;
};

} // namespace vx
