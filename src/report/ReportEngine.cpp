/*
 * Lays a report out in millimetres and paints it page by page on a printer, a PDF writer or a
 * painter handed in by the caller. paginate must run first: it fixes the page breaks and stores
 * the page count that pageText shows. paintAll does this itself, then calls paintPage for each
 * page, which moves the source to a band's row before the band's items are read. render, print and
 * writePdf wrap paintAll in a LongStep and differ in how they treat a cancel and the finished
 * output.
 */
#include "report/ReportEngine.h"
#include "core/Errors.h"
#include "dialogs/LongStep.h"
#include "report/ReportBandPainter.h"
#include "report/ReportPagination.h"
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace vx {

namespace {

using Band = BandPlacement::Band;

constexpr double kA4LongMm = 297.0;
constexpr double kA4ShortMm = 210.0;

// Resets the page number when rendering ends, also after an error.
struct PageReset {
    // Refers to the engine's own counter, so currentPage() is 0 again once a page is done.
    int& page;
    ~PageReset() { page = 0; }
};

// The steps of the report. "Cancelar" is offered by whoever shows the wait
// dialog around them (a report is also written where nobody can cancel).
LongStep::Options stepOptions(const char* task)
{
    return LongStep::Options{task, false};
}

} // namespace

QString ReportEngine::pageText() const
{
    // The total comes from the latest paginate call; outside paintPage the first number is 0.
    return QStringLiteral("%1 de %2").arg(page_).arg(pages_);
}

QPageLayout ReportEngine::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

QSizeF ReportEngine::printableSizeMm() const
{
    // With the default margin of 6.35 the area is 297 - 12.7 = 284.3 wide and 210 - 12.7 = 197.3
    // high.
    return QSizeF(kA4LongMm - 2 * marginMm, kA4ShortMm - 2 * marginMm);
}

ReportPageMap ReportEngine::paginate(const ReportSource& source)
{
    const int rows = source.rowCount ? source.rowCount() : 0;
    std::function<QString(int)> groupOf;
    // A key is read from the current row, so grouping needs moveTo as well as groupKey. Working
    // out the groups moves the source through its rows, and it is not put back afterwards.
    if (source.groupKey && source.moveTo) {
        groupOf = [&source](int i) {
            source.moveTo(i);
            return source.groupKey();
        };
    }

    ReportPagination::Heights h;
    h.pageHeader = pageHeader.heightMm;
    h.groupHeader = groupOf ? groupHeader.heightMm : 0;
    h.detail = detail.heightMm;
    h.groupFooter = groupOf ? groupFooter.heightMm : 0;
    h.pageFooter = pageFooter.heightMm;
    h.summary = summary.heightMm;
    h.printable = printableSizeMm().height();
    // A report without a detail height would put every row at the same place.
    if (h.detail <= 0 && rows > 0)
        throw AppError("O relatório não tem altura definida para as linhas de detalhe.");

    ReportPageMap pages = ReportPagination::map(h, rows, groupOf);
    // Kept before any painting so that page 1 can already show the total. It is at least 1, since
    // a report without rows still gets a page.
    pages_ = pages.pageCount();
    return pages;
}

void ReportEngine::paintPage(QPainter& painter, const ReportSource& source, const ReportPageMap& pages, int page)
{
    PageReset reset{page_};
    page_ = page + 1;
    ReportBandPainter bands(painter, printableSizeMm().width());
    for (const BandPlacement& b : pages.page(page).bands) {
        // Page header, page footer and summary carry row -1 and leave the source where it stands.
        // A group footer carries the last row of its group, so its values are read from that row.
        if (b.row >= 0 && source.moveTo)
            source.moveTo(b.row);
        switch (b.band) {
        case Band::PageHeader: bands.paint(pageHeader, b.topMm); break;
        case Band::GroupHeader: bands.paint(groupHeader, b.topMm); break;
        case Band::Detail: bands.paint(detail, b.topMm); break;
        case Band::GroupFooter: bands.paint(groupFooter, b.topMm); break;
        case Band::PageFooter: bands.paint(pageFooter, b.topMm); break;
        case Band::Summary: bands.paint(summary, b.topMm); break;
        }
    }
}

int ReportEngine::paintAll(QPagedPaintDevice& device, const ReportSource& source, LongStep& step,
                           const std::function<void()>& cancelled)
{
    // Done before the device is touched, so a report that cannot be laid out fails without
    // starting a print job.
    const ReportPageMap pages = paginate(source);

    // Has to come before begin, which opens the first page with the layout set by then.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError("Não foi possível iniciar a impressão do relatório.");
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (int p = 0; p < pages.pageCount(); ++p) {
        // begin has already opened page 0; asking for a new page there too would leave a blank
        // sheet in front.
        if (p > 0 && !device.newPage())
            throw AppError("Não foi possível criar uma nova página do relatório.");
        // A long report takes a while to write: the wait dialog, when one is
        // shown, says how far it has got, and its "Cancelar" ends the writing.
        step.progress(p + 1, pages_, QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages_));
        // Looked at before each page is painted, so a cancel during one page takes effect at the
        // next. A cancel during the last page is not seen by this loop.
        if (step.cancelRequested()) {
            if (cancelled)
                cancelled();
            throw OperationCancelled();
        }
        paintPage(painter, source, pages, p);
    }
    if (!painter.end())
        throw AppError("Não foi possível concluir a impressão do relatório.");
    return pages_;
}

int ReportEngine::render(QPagedPaintDevice& device, const ReportSource& source)
{
    int pages = 0;
    // The lambda can fill a local by reference because run returns only after the step has ended.
    LongStep::run(stepOptions("imprimir o relatório"),
                  [&](LongStep& step) { pages = paintAll(device, source, step); });
    return pages;
}

ReportEngine::PrintRun ReportEngine::print(QPrinter& printer, const ReportSource& source)
{
    // Stays false unless a cancel reaches the callback and the printer accepts the abort, which is
    // what tells the two cancelled results apart.
    bool aborted = false;
    try {
        LongStep::run(stepOptions("imprimir o relatório"), [&](LongStep& step) {
            // The job is dropped while its painting is still open: once the
            // painter ends, the pages are on their way to the printer.
            paintAll(printer, source, step, [&] { aborted = printer.abort(); });
        });
    } catch (const OperationCancelled&) {
        // Only a cancel becomes a result; an AppError passes on to the caller.
        return aborted ? PrintRun::CancelledAborted : PrintRun::CancelledNotAborted;
    }
    return PrintRun::Printed;
}

void ReportEngine::writePdf(const QString& path, const ReportSource& source)
{
    LongStep::run(stepOptions("gravar o relatório em PDF"), [&](LongStep& step) {
        // Leaving by an exception destroys the file uncommitted, which discards what was written
        // and keeps the earlier file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo: %1\r%2")
                               .arg(path, file.errorString())
                               .toStdString());
        {
            // The inner block ends the writer's life before commit, so nothing still writes to the
            // file when it is renamed.
            QPdfWriter writer(&file);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Verixan"));
            // Set before painting starts, as millimetres are converted at the device's resolution:
            // 600 / 25.4 is about 23.6 dots per millimetre.
            writer.setResolution(600);
            paintAll(writer, source, step);
        }
        if (!file.commit())
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo: %1\r%2")
                               .arg(path, file.errorString())
                               .toStdString());
    });
}

} // namespace vx
