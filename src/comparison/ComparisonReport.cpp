/*
 * Renders a comparison's analysis from the rows of the session's table. The build methods fill the
 * engine's bands with items, many of which hold functions instead of fixed text. A rendering
 * starts in beginWalk, which reads the header data if needed, builds the summary and returns a
 * source whose moveTo sets row_; the item functions then read the row at row_, or the table's
 * current row while row_ is -1. A RowWalkGuard is held for as long as rows are walked: for one
 * call in print and writePdf, and from beginPages to endPages in a preview.
 */
#include "comparison/ComparisonReport.h"
#include "comparison/EntitySource.h"
#include "comparison/ComparisonSession.h"
#include "comparison/RowKindCount.h"
#include "os/HeapTuning.h"
#include "dialogs/DialogService.h"
#include "memtable/MemTable.h"
#include <QLocale>
#include <utility>

namespace vx {

namespace {
constexpr double kPageNumberWidthMm = 28; // the page number and count, "n de m"
}

// Keeps the grid still while the report walks the table, also when
// rendering fails. The walk reads the rows by their place and leaves the
// table's current row alone.
class ComparisonReport::RowWalkGuard {
public:
    // The table is held by reference and must outlive the guard. Copying is deleted so that one
    // disableControls is matched by exactly one enableControls.
    explicit RowWalkGuard(MemTable& t)
        : t_(t)
    {
        t_.disableControls();
    }
    ~RowWalkGuard() { t_.enableControls(); }
    RowWalkGuard(const RowWalkGuard&) = delete;
    RowWalkGuard& operator=(const RowWalkGuard&) = delete;

private:
    MemTable& t_;
};

namespace {

// A point is about 0.3528 mm, and the factor 1.35 leaves room above and below: 10 pt gives 3.528 *
// 1.35, about 4.76 mm.
double lineHeight(const QFont& f)
{
    // Roughly one line of the font in millimetres, with a little room.
    return f.pointSizeF() * 0.3528 * 1.35;
}

// The view need not end in a zero byte, so its length is passed along.
QString toQString(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// Once a walk over the rows has ended (also by an error or a cancel), the
// items read the table's current row again.
struct WalkEnd {
    // Refers to the report's own row_, so the reset reaches the member and not a copy.
    int& row;
    ~WalkEnd() { row = -1; }
};

} // namespace

ComparisonReport::ComparisonReport(ComparisonSession& window, const QString& title, const QString& groupField)
    : window_(window)
    , table_(window.CdsCompara)
    , title_(title)
    , groupField_(groupField)
    , differences_(window.CdsCompara)
{
    engine_.marginMm = 6.35;
    engine_.title = title;
}

// A column the table lacks prints as empty text. During a walk row_ is a position among the rows
// shown, so the value is fetched by place and the grid's cursor does not move.
QString ComparisonReport::field(const char* name) const
{
    int i = table_.fieldIndex(name);
    if (i < 0)
        return QString();
    return toQString(row_ < 0 ? table_.value(i) : table_.valueAt(row_, i));
}

QFont ComparisonReport::arial(int pt, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pt);
    f.setBold(bold);
    return f;
}

QFont ComparisonReport::times(int pt, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(pt);
    f.setBold(bold);
    return f;
}

ReportItem ComparisonReport::text(double left, double top, double width, const QString& fixed, const QFont& font,
                                  Qt::Alignment align)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Text;
    it.mm = QRectF(left, top, width, lineHeight(font));
    it.text = fixed;
    it.font = font;
    it.align = align;
    return it;
}

// The text and the emphasis are worked out when the functions are called, so one item serves every
// row. The functions capture this and their own copy of the name: the report must outlive its
// items, the caller's string need not.
ReportItem ComparisonReport::fieldItem(double left, double top, double width, const std::string& name,
                                       const QFont& font, Qt::Alignment align) const
{
    ReportItem it = text(left, top, width, {}, font, align);
    std::string fieldName = name;
    it.value = [this, fieldName] { return field(fieldName.c_str()); };
    it.emphasis = [this, fieldName] { return differs(fieldName); };
    return it;
}

// Switches on row_ as field() does, so the label belongs to the same row as the values beside it.
ReportItem ComparisonReport::statusItem(double left, double top, double width) const
{
    ReportItem it = text(left, top, width, {}, times(8, true));
    it.color = QColor(255, 0, 0);
    it.value = [this] { return row_ < 0 ? window_.StatusPrint() : window_.StatusPrint(row_); };
    return it;
}

ReportItem ComparisonReport::rect(double left, double top, double width, double height, const QColor& fill)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Rect;
    it.mm = QRectF(left, top, width, height);
    it.color = fill;
    return it;
}

// Only the top is set in the rectangle, since fullWidth is on; a shorter line needs fullWidth off
// and its own rectangle, as the underline in buildSummary has.
ReportItem ComparisonReport::rule(double top, double widthPt)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Line;
    it.mm = QRectF(0, top, 0, 0);
    it.fullWidth = true;
    it.lineWidthPt = widthPt;
    it.color = Qt::black;
    return it;
}

QString ComparisonReport::slotCaption(const QString& base, int slot) const
{
    return base + QLatin1Char(' ') + window_.files.shortRole(slot);
}

// The entity's data, the logo, the file captions and the page number are read through functions,
// so the header can be laid out before prepare() has run. The title is copied in as fixed text.
void ComparisonReport::buildPageHeader(double nameTop, double addressTop, double taxTop)
{
    ReportBand& h = engine_.pageHeader;
    h.heightMm = 31.75;
    h.items.clear();

    ReportItem logo;
    logo.kind = ReportItem::Kind::Image;
    logo.mm = QRectF(8.202, 2.117, 20.373, 20.108);
    logo.image = [this] { return logo_; };
    h.items.push_back(logo);

    ReportItem name = text(32.015, nameTop, 114.829, {}, arial(12, true));
    name.value = [this] { return clnt1_; };
    h.items.push_back(name);
    ReportItem address = text(32.015, addressTop, 115.094, {}, arial(10, true));
    address.value = [this] { return endere_; };
    h.items.push_back(address);
    ReportItem tax = text(32.015, taxTop, 46.038, {}, arial(10, true));
    tax.value = [this] { return cgc_; };
    h.items.push_back(tax);

    h.items.push_back(text(32.015, 21.696, 150, title_, arial(10, true)));
    // "Página:" ends where the number begins; the number reaches the right
    // edge of the printable area, room for "99999 de 99999".
    const double pageNumberLeft = engine_.printableSizeMm().width() - kPageNumberWidthMm;
    // With A4 landscape and 6.35 mm margins the printable width is 297 - 12.7 = 284.3 mm: the
    // number starts at 256.3 and this label runs from 244.3 to 255.3, 1 mm short of it.
    h.items.push_back(
        text(pageNumberLeft - 12, 21.167, 11, QStringLiteral("Página:"), arial(8), Qt::AlignRight | Qt::AlignTop));
    ReportItem page = text(pageNumberLeft, 21.167, kPageNumberWidthMm, {}, arial(8));
    page.value = [this] { return engine_.pageText(); };
    h.items.push_back(page);
    // Which files the pages compare, under the title.
    ReportItem files = text(32.015, 26.6, 240, {}, arial(8));
    files.value = [this] { return window_.files.caption(); };
    h.items.push_back(files);
}

// Built again for every rendering, because the counts depend on the rows shown and on onlyMarked_.
// top runs down the page in millimetres as lines are added and finally gives the band its height.
void ComparisonReport::buildSummary()
{
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    ReportBand& s = engine_.summary;
    s.items.clear();
    s.heightMm = 0;
    // The band has already been emptied and its height set to 0, so a report without a summary
    // page keeps nothing of an earlier one.
    if (!summaryPage_)
        return;
    RowKindCount count = RowKindCount::of(table_);
    // With 100 rows shown and 30 of them unmarked, this leaves 70 printed and 0 without a
    // difference. The exchange yields the old count for the subtraction while setting it to zero.
    if (onlyMarked_)
        count.shown -= std::exchange(count.unmarked, 0); // only the marked rows are printed
    const QFont heading = arial(10, true);
    const QFont body = arial(9);
    const QFont bold = arial(9, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    constexpr double line = 4.6;
    constexpr double countLeft = 200;
    constexpr double countWidth = 30;
    double top = 2;
    s.items.push_back(text(2, top, 200, QStringLiteral("Resumo da análise"), heading));
    top += 7;
    // One known file is enough to list both, so the two captions stay together.
    if (window_.files.of(1).known() || window_.files.of(2).known()) {
        for (int n = 1; n <= 2; ++n) {
            s.items.push_back(text(2, top, 270, window_.files.of(n).caption(n), body));
            top += line;
        }
    }
    top += 2;
    const std::pair<QString, int> totals[] = {
        {QStringLiteral("Linhas impressas"), count.shown},
        {QStringLiteral("Linhas sem diferença"), count.unmarked},
        {QStringLiteral("Linhas com diferença"), count.marked()},
    };
    for (const auto& [label, rows] : totals) {
        s.items.push_back(text(2, top, 190, label, body));
        s.items.push_back(text(countLeft, top, countWidth, pt.toString(rows), body, right));
        top += line;
    }
    top += 3;
    s.items.push_back(text(2, top, 190, QStringLiteral("Tipo de diferença"), bold));
    s.items.push_back(text(countLeft, top, countWidth, QStringLiteral("Linhas"), bold, right));
    top += line;
    ReportItem underline = rule(top, 0.5);
    underline.fullWidth = false;
    underline.mm = QRectF(2, top, countLeft + countWidth - 2, 0);
    s.items.push_back(underline);
    top += 1;
    // The page holds some thirty lines; more kinds than that are summed up in one.
    constexpr std::size_t kLines = 28;
    // 28 kinds are all listed; 29 give 27 lines and one more for the remaining 2. The summed line
    // thus stands for at least two kinds, which its plural wording relies on.
    const std::size_t listed = count.kinds.size() <= kLines ? count.kinds.size() : kLines - 1;
    for (std::size_t i = 0; i < listed; ++i) {
        const RowKindCount::Kind& k = count.kinds[i];
        const QString label = k.description.isEmpty() ? QStringLiteral("(sem descrição)") : k.description;
        s.items.push_back(text(2, top, 190, label, body));
        s.items.push_back(text(countLeft, top, countWidth, pt.toString(k.rows), body, right));
        top += line;
    }
    if (listed < count.kinds.size()) {
        int others = 0;
        for (std::size_t i = listed; i < count.kinds.size(); ++i)
            others += count.kinds[i].rows;
        s.items.push_back(
            text(2, top, 190, QStringLiteral("Outros %1 tipos").arg(pt.toString(int(count.kinds.size() - listed))),
                 body));
        s.items.push_back(text(countLeft, top, countWidth, pt.toString(others), body, right));
        top += line;
    }
    if (count.kinds.empty()) {
        s.items.push_back(text(2, top, 190, QStringLiteral("Nenhuma linha com diferença."), body));
        top += line;
    }
    s.heightMm = top + 2;
}

// Replaces whatever the band held. The strip and the two rules come first in the list and the
// report's own items after them.
void ComparisonReport::buildGroupHeader(double heightMm, const QRectF& stripMm, double lowerRuleTop,
                                        std::vector<ReportItem> items)
{
    ReportBand& g = engine_.groupHeader;
    g.heightMm = heightMm;
    g.items = {
        rect(stripMm.left(), stripMm.top(), stripMm.width(), stripMm.height(), QColor(166, 202, 240)),
        rule(0),
        rule(lowerRuleTop),
    };
    for (ReportItem& item : items)
        g.items.push_back(std::move(item));
}

void ComparisonReport::buildEntityGroupHeader(double heightMm)
{
    const QFont label = times(8, true);
    buildGroupHeader(heightMm, QRectF(1.588, 0, 281.253, 4.763), 4.498,
                     {
                         text(3.175, 0.529, 17, QStringLiteral("ENTIDADE:"), label),
                         fieldItem(20.638, 0.529, 40, "ENTIDADE", label),
                         text(2.381, 5.556, 20, QStringLiteral("CONTA"), label),
                     });
}

// The old data is cleared and prepared_ lowered before the source is asked: if reading the entity
// throws, the header is blank rather than out of date, and the next beginWalk tries again.
void ComparisonReport::prepare()
{
    clnt1_.clear();
    endere_.clear();
    cgc_.clear();
    logo_ = QImage();
    prepared_ = false;
    // Without an entity source the report still prints, with a blank header, and counts as
    // prepared.
    EntitySource* entity = window_.sources().entity;
    if (!entity) {
        prepared_ = true;
        return;
    }
    const EntitySource::Header header = entity->reportHeader();
    clnt1_ = header.name;
    endere_ = header.address;
    cgc_ = header.cnpj;
    // Bytes that are no readable picture give a null QImage, not an error.
    if (!header.logo.isEmpty())
        logo_ = QImage::fromData(header.logo);
    prepared_ = true;
}

// Outside a walk the current row must carry exactly "DF" and the pair is looked up by name; during
// one, the row's place and the field's index are used, so the current row plays no part.
bool ComparisonReport::differs(const std::string& fieldName) const
{
    if (row_ < 0) {
        const int situacao = table_.fieldIndex("SITUACAO");
        return situacao >= 0 && table_.value(situacao) == "DF" && differences_.currentFieldDiffers(fieldName);
    }
    return differences_.marked(row_) && differences_.fieldDiffers(row_, table_.fieldIndex(fieldName));
}

// Wider than the "DF" test in differs(): any code that is not blank counts, the same rule by which
// StatusPrint decides whether a row has a status text.
bool ComparisonReport::marked(int row) const
{
    const int situacao = table_.fieldIndex("SITUACAO");
    return situacao >= 0 && !toQString(table_.valueAt(row, situacao)).trimmed().isEmpty();
}

// The positions come out ascending, so a report of marked rows keeps the order of the grid. They
// hold only while the table's filter and order stay as they are.
std::vector<int> ComparisonReport::markedRows() const
{
    std::vector<int> rows;
    const int n = table_.recordCount();
    for (int i = 0; i < n; ++i) {
        if (marked(i))
            rows.push_back(i);
    }
    return rows;
}

// The source's functions work on the members row_ and rows_, not on copies. A further call
// replaces rows_ under a source handed out earlier, so one source is in use at a time.
ReportSource ComparisonReport::rowSource()
{
    // The table's fields may have changed since the report was made (a saved
    // analysis loaded): the pairs are looked up again for every rendering.
    differences_.resolve();
    ReportSource source;
    if (onlyMarked_) {
        rows_ = markedRows();
        source.rowCount = [this] { return int(rows_.size()); };
        source.moveTo = [this](int i) { row_ = rows_[size_t(i)]; };
    } else {
        rows_ = {};
        source.rowCount = [this] { return table_.recordCount(); };
        source.moveTo = [this](int i) { row_ = i; };
    }
    // The function keeps its own copy of the name's bytes, which field() needs as a C string. The
    // key is that of the row at row_, so moveTo has to come before it.
    QByteArray group = groupField_.toUtf8();
    source.groupKey = [this, group] { return field(group.constData()); };
    return source;
}

// Defined here, where RowWalkGuard is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it. Destroying a report with an open preview enables the
// table's controls again.
ComparisonReport::~ComparisonReport() = default;

ReportSource ComparisonReport::beginWalk()
{
    // The header data is read once and reused by later renderings; calling prepare() again is what
    // refreshes it.
    if (!prepared_)
        prepare();
    buildSummary();
    // The order and filter are worked out here, once: the walk then only
    // reads the table, from whichever thread it runs on.
    table_.recordCount();
    return rowSource();
}

ReportEngine::PrintRun ComparisonReport::print(QPrinter& printer)
{
    const ReportSource source = beginWalk();
    RowWalkGuard guard(table_);
    // Declared after the guard and so destroyed before it: row_ is back at -1 by the time the
    // controls are enabled.
    const WalkEnd end{row_};
    return engine_.print(printer, source);
}

// The inner block ends the source, the row reset and the guard before the freed memory is handed
// back.
void ComparisonReport::writePdf(const QString& path)
{
    {
        const ReportSource source = beginWalk();
        RowWalkGuard guard(table_);
        const WalkEnd end{row_};
        engine_.writePdf(path, source);
    }
    // The writer's buffers and fonts go back to the system, not only to the heap.
    os::HeapTuning::giveBackFreedMemory();
}

// Needs no prepare(), since the page header's height is fixed whatever data it shows. The summary
// is built because its height counts towards the pages.
int ComparisonReport::countPages()
{
    buildSummary();
    RowWalkGuard guard(table_);
    return engine_.paginate(rowSource()).pageCount();
}

void ComparisonReport::offerOnlyMarkedWhenLarge()
{
    // Drops an earlier choice first, so that the count covers all the rows shown.
    onlyMarked_ = false;
    const int pages = countPages();
    // The limit itself does not ask: with 1000, a report of 1001 pages is the first to go on.
    if (pages <= largeReportPages)
        return;
    // Printing only the marked rows is worth asking when it leaves some out.
    std::vector<int> markedOnes;
    {
        RowWalkGuard guard(table_);
        markedOnes = markedRows();
    }
    if (markedOnes.empty() || int(markedOnes.size()) == table_.recordCount())
        return;
    // Switched on just for this count, so that the question can name the shorter report's pages,
    // and off again before the user answers.
    onlyMarked_ = true;
    const int markedPages = countPages();
    onlyMarked_ = false;
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    const QString question =
        QStringLiteral("O relatório tem %1 páginas.\rDeseja imprimir apenas os registros com inconsistências "
                       "(%2 %3)?")
            .arg(pt.toString(pages), pt.toString(markedPages),
                 markedPages == 1 ? QStringLiteral("página") : QStringLiteral("páginas"));
    onlyMarked_ = askYesNo(question) == MsgAnswer::Yes;
}

// Closes an earlier preview first. The source, the page map and the guard are members because
// paintPage uses them in later calls, until endPages.
int ComparisonReport::beginPages()
{
    endPages();
    pagesSource_ = beginWalk();
    pagesGuard_ = std::make_unique<RowWalkGuard>(table_);
    pagesMap_ = engine_.paginate(pagesSource_);
    return pagesMap_.pageCount();
}

void ComparisonReport::paintPage(QPainter& painter, int page)
{
    // The guard doubles as the sign that a preview is open, so painting without beginPages opens
    // one.
    if (!pagesGuard_)
        beginPages();
    engine_.paintPage(painter, pagesSource_, pagesMap_, page);
}

// May be called with no preview open, as beginPages does. The map and source are dropped before
// the guard lets the table go, and the items then read the table's current row again.
void ComparisonReport::endPages()
{
    pagesMap_ = ReportPageMap();
    pagesSource_ = ReportSource();
    pagesGuard_.reset();
    row_ = -1;
}

} // namespace vx
