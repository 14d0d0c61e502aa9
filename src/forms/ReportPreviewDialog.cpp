/*
 * Shows a report page by page in a dialog and prints it or writes it as a PDF from there. The
 * constructor begins the report's pages and hands the view a callback that paints them; the
 * destructor ends them, so the report must outlive the dialog. Toolbar actions drive the view, and
 * the view's page signal keeps the page number in step. Printing and writing hold the view's
 * painting while they run. A painting error is kept in failure_ and closes the dialog, for the
 * caller to collect afterwards.
 */
#include "forms/ReportPreviewDialog.h"
#include "comparison/ComparisonReport.h"
#include "core/Errors.h"
#include "dialogs/DialogService.h"
#include "forms/GuardedSlot.h"
#include "forms/ReportPageView.h"
#include "forms/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace vx {

namespace {
constexpr double kOpeningZoom = 0.8;
// One step up from the opening zoom gives 0.8 * 1.25 = 1.0, the paper's real size.
constexpr double kZoomStep = 1.25;

// The report's rows are walked on a worker while it prints or writes: the
// pages in sight are not painted from the same report meanwhile.
class PaintingHold {
public:
    explicit PaintingHold(ReportPageView& view)
        : view_(view)
    {
        view_.holdPainting(true);
    }
    // Released by the destructor, so painting resumes even when the work throws.
    ~PaintingHold() { view_.holdPainting(false); }
    PaintingHold(const PaintingHold&) = delete;
    PaintingHold& operator=(const PaintingHold&) = delete;

private:
    ReportPageView& view_;
};
} // namespace

ReportPreviewDialog::ReportPreviewDialog(ComparisonReport& report, const QString& suggestedPdfPath, QWidget* parent)
    : QDialog(parent)
    , report_(report)
    , suggestedPdfPath_(suggestedPdfPath)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(QStringLiteral("Visualizar Impressão - %1").arg(report.title()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new ReportPageView(this);
    // buildToolbar adds the bar to the layout itself, so it has to run before view_ is added for
    // the bar to be on top. Its actions use view_, which therefore exists already.
    buildToolbar();
    layout->addWidget(view_, 1);

    const int pages = report_.beginPages();
    const QSizeF printable = report_.engine().printableSizeMm();
    const double margin = report_.engine().marginMm;
    // The view wants the whole paper, while the engine gives the printable part: 284.3 mm with
    // margins of 6.35 mm makes 297 mm.
    view_->setReport(pages, QSizeF(printable.width() + 2 * margin, printable.height() + 2 * margin), margin,
                     [this](QPainter& painter, int page) { paintPage(painter, page); });
    view_->setZoom(kOpeningZoom);
    zoomBy(1); // shows the zoom
    pageNumber_->setRange(1, std::max(pages, 1));
    pageTotal_->setText(QStringLiteral(" de %1 ").arg(pages));
    connect(view_, &ReportPageView::currentPageChanged, this, &ReportPreviewDialog::pageShown);
    view_->showPage(0);
    // setReport already signalled page 0, before the connection above was made, and showPage(0)
    // does not signal it again; the number is therefore set by hand.
    pageShown(0);
    view_->setFocus();
}

ReportPreviewDialog::~ReportPreviewDialog()
{
    report_.endPages();
}

void ReportPreviewDialog::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        // triggered carries a bool that these slots do not take. The requires clause in
        // guardedSlot lets connect see this and call them without arguments.
        connect(a, &QAction::triggered, this, guardedSlot(slot));
        return a;
    };
    add("Imprimir", QStringLiteral("Imprimir..."), QKeySequence::Print, [this] { printReport(); });
    add("SalvarPdf", QStringLiteral("Salvar PDF..."), QKeySequence::Save, [this] { savePdf(); });
    bar->addSeparator();
    add("PrimeiraPagina", QStringLiteral("|<"), {}, [this] { view_->showPage(0); });
    // On the first page this asks for -1, which showPage clamps to 0; the next-page action is held
    // at the last page likewise.
    add("PaginaAnterior", QStringLiteral("<"), {}, [this] { view_->showPage(view_->currentPage() - 1); });
    pageNumber_ = new QSpinBox(bar);
    pageNumber_->setObjectName(QStringLiteral("NumeroPagina"));
    // Typing 25 goes to page 25 once the entry is finished, without jumping to page 2 on the way.
    pageNumber_->setKeyboardTracking(false);
    pageNumber_->setGroupSeparatorShown(false);
    bar->addWidget(pageNumber_);
    pageTotal_ = new QLabel(bar);
    bar->addWidget(pageTotal_);
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != view_->currentPage())
            view_->showPage(page - 1);
    });
    add("ProximaPagina", QStringLiteral(">"), {}, [this] { view_->showPage(view_->currentPage() + 1); });
    add("UltimaPagina", QStringLiteral(">|"), {}, [this] { view_->showPage(view_->pageCount() - 1); });
    bar->addSeparator();
    add("Reduzir", QStringLiteral("Reduzir"), QKeySequence::ZoomOut, [this] { zoomBy(1 / kZoomStep); });
    add("Ampliar", QStringLiteral("Ampliar"), QKeySequence::ZoomIn, [this] { zoomBy(kZoomStep); });
    add("LarguraPagina", QStringLiteral("Largura da página"), {}, [this] {
        // Fits the width the view has now; a later resize keeps this zoom.
        view_->setZoom(view_->fitWidthZoom());
        zoomBy(1);
    });
    zoomText_ = new QLabel(bar);
    zoomText_->setObjectName(QStringLiteral("Zoom"));
    bar->addWidget(zoomText_);
    bar->addSeparator();
    add("Fechar", QStringLiteral("Fechar"), {}, [this] { reject(); });
    layout()->addWidget(bar);
}

void ReportPreviewDialog::paintPage(QPainter& painter, int page)
{
    // After the first error no further page is tried; pages still asked for stay white until the
    // dialog closes.
    if (failure_)
        return;
    try {
        report_.paintPage(painter, page);
    } catch (...) {
        // The error leaves once the dialog is closed, not through its painting.
        failure_ = std::current_exception();
        // This runs inside the view's paint event, so closing waits for the event loop to come
        // round again.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void ReportPreviewDialog::pageShown(int page)
{
    // The number follows the view here; without the block, setting it would send valueChanged back
    // to the view.
    const QSignalBlocker block(pageNumber_);
    pageNumber_->setValue(page + 1);
}

void ReportPreviewDialog::zoomBy(double factor)
{
    view_->setZoom(view_->zoom() * factor);
    // The zoom is read back because the view clamps it: enlarging at 4.0 still shows 400%. From
    // 1.25 a step gives 1.5625, shown as 156%.
    zoomText_->setText(QStringLiteral(" %1% ").arg(std::lround(view_->zoom() * 100)));
}

bool ReportPreviewDialog::writePdf(const QString& path)
{
    try {
        // Locals are destroyed in reverse order, so the wait ends before painting resumes. Only a
        // cancel becomes false; other errors pass to the guarded toolbar slot, which hands them to
        // the exception handler.
        const PaintingHold hold(*view_);
        WaitGuard wait(QStringLiteral("Gerando PDF..."), true);
        report_.writePdf(path);
    } catch (const OperationCancelled&) {
        return false;
    }
    return true;
}

void ReportPreviewDialog::savePdf()
{
    std::optional<QString> chosen = dialogs().saveFile(QStringLiteral("Arquivo PDF (*.pdf)"), suggestedPdfPath_, nullptr);
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // "a.PDF" is kept as it is, "a" becomes "a.pdf" and "a.txt" becomes "a.txt.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (writePdf(path))
        showMessage(QStringLiteral("Arquivo PDF gravado com sucesso!!!"), QStringLiteral("Atenção"),
                    MsgIcon::Information);
}

void ReportPreviewDialog::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    ReportPreview::preparePrinter(printer, suggestedPdfPath_);
    // preparePrinter selects PDF output, so the native format has to be set after it.
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(report_.title());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A file chosen in the print dialog is written whole or not at all, as "Salvar PDF" writes it.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        writePdf(printer.outputFileName());
        return;
    }
    ReportEngine::PrintRun run = ReportEngine::PrintRun::Printed;
    {
        // The inner block ends the wait and the hold before a message is shown. A cancel comes
        // back in `run` here, and a completed run shows no message.
        const PaintingHold hold(*view_);
        WaitGuard wait(QStringLiteral("Imprimindo..."), true);
        run = report_.print(printer);
    }
    if (run == ReportEngine::PrintRun::CancelledAborted)
        showMessage(QStringLiteral("Impressão cancelada."), QStringLiteral("Atenção"), MsgIcon::Information);
    else if (run == ReportEngine::PrintRun::CancelledNotAborted)
        showMessage(QStringLiteral("Impressão cancelada.\rA impressora não permite desfazer o trabalho: as páginas "
                                   "já preparadas podem ser impressas."),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
}

} // namespace vx
