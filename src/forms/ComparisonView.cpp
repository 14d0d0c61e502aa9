#include "forms/ComparisonView.h"
#include "forms/GuardedSlot.h"
#include "dialogs/DialogService.h"
#include "forms/ButtonIcons.h"
#include "forms/CommandButton.h"
#include "forms/ComparisonGridDelegate.h"
#include "forms/ComparisonReviewTools.h"
#include "forms/FileBox.h"
#include "forms/FrozenColumnsView.h"
#include "forms/MemTableModel.h"
#include "forms/DesignedWidths.h"
#include "forms/ElidedLabel.h"
#include "forms/ReportPreview.h"
#include "comparison/ComparisonReport.h"
#include "comparison/ComparisonWindow.h"
#include "core/Errors.h"
#include "report/SpreadsheetExport.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace vx {

namespace {
// Columns of every comparison grid that stay in place when it scrolls right.
constexpr int kKeptColumns = 3;
} // namespace

// Takes over the logic, which must not be null because its caption is read at once. No child
// widget exists until assemble() has run, and showing the window before that would fail, since
// showEvent() uses the grid and the model.
ComparisonView::ComparisonView(std::unique_ptr<ComparisonWindow> logic, QWidget* parent)
    : QWidget(parent)
    , logic_(std::move(logic))
{
    // Closing the window frees it, with its tables (after asking about changes not saved).
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(logic_->caption());
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
}

ComparisonView::~ComparisonView()
{
    // The model observes the table that the logic owns: let it go first.
    if (DBGrid3_)
        DBGrid3_->setModel(nullptr);
    // The model has no parent widget, so nothing else frees it. The logic with its table goes
    // after this body, and the child widgets after that, in the QWidget destructor.
    delete model_;
    model_ = nullptr;
    // The callbacks capture this view. They are cleared so that the logic cannot call into a
    // half-destroyed screen while it is being destroyed itself.
    if (logic_) {
        logic_->onControlsChanged = nullptr;
        logic_->onFocusFileBox = nullptr;
        logic_->runReport = nullptr;
    }
}

// Call it once, before the window is first shown. The strips are stacked in the order they are
// added here, and the grid alone has a stretch factor, so it takes the height that is left.
void ComparisonView::assemble(Layout layout)
{
    exportName_ = layout.exportName;
    reportName_ = layout.reportName;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (layout.titleArea)
        v->addWidget(layout.titleArea);
    v->addWidget(makeFileStrip(layout));
    v->addWidget(makeDescriptionStrip(layout));
    v->addWidget(makeFilesStrip());
    makeGrid(layout);
    v->addWidget(DBGrid3_, 1);
    v->addWidget(makeBottomStrip(layout));
    // The logic is connected after every strip is built, because the connections need the widgets.
    // The first sync then shows the logic's starting state, with syncing_ keeping those changes
    // from being sent back as edits.
    connectLogic();
    syncControlsFromLogic();
    reviewTools_ = new ComparisonReviewTools(*this);
}

QWidget* ComparisonView::makeFileStrip(const Layout& layout)
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("RzPanel1"));
    strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    strip->setFixedHeight(98);
    auto* v = new QVBoxLayout(strip);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(3);

    auto* label = new QLabel(layout.fileLabel, strip);
    label->setObjectName(QStringLiteral("Label4"));
    label->setFont(layout.fileLabelFont);
    v->addWidget(label);

    EdtArq1_ = new FileBox(strip);
    EdtArq1_->setObjectName(QStringLiteral("EdtArq1"));
    EdtArq1_->setFixedWidth(624);
    // A mnemonic in the label text, if it has one, moves the focus to the file box.
    label->setBuddy(EdtArq1_);
    v->addWidget(EdtArq1_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    btnok_ = new CommandButton(QStringLiteral("btnok"), QStringLiteral("Inserir Dados"), ButtonIcons::insert(), strip);
    btnanalise_ = new CommandButton(QStringLiteral("btnanalise"), QStringLiteral("Analisar Dados"),
                                    ButtonIcons::analyse(), strip);
    RzBitBtn4_ =
        new CommandButton(QStringLiteral("RzBitBtn4"), QStringLiteral("Salvar Dados"), ButtonIcons::save(), strip);
    RzBitBtn1_ =
        new CommandButton(QStringLiteral("RzBitBtn1"), QStringLiteral("Limpar Dados"), ButtonIcons::clear(), strip);
    RzBitBtn3_ =
        new CommandButton(QStringLiteral("RzBitBtn3"), QStringLiteral("Imprimir Dados"), ButtonIcons::print(), strip);
    for (auto* b : {btnok_, btnanalise_, RzBitBtn4_, RzBitBtn1_, RzBitBtn3_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);
    return strip;
}

QWidget* ComparisonView::makeDescriptionStrip(const Layout& layout)
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("v"));
    strip->setFixedHeight(24);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(8, 0, 8, 0);
    DBText1_ = new QLabel(strip);
    DBText1_->setObjectName(QStringLiteral("DBText1"));
    DBText1_->setFont(layout.descriptionFont);
    QPalette p = DBText1_->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    DBText1_->setPalette(p);
    h->addWidget(DBText1_, 1);
    return strip;
}

// The label starts hidden and takes no room in the layout; refresh() shows it once the logic has a
// caption for the files.
ElidedLabel* ComparisonView::makeFilesStrip()
{
    filesLabel_ = new ElidedLabel(this);
    filesLabel_->setObjectName(QStringLiteral("lblArquivos"));
    filesLabel_->setContentsMargins(8, 2, 8, 2);
    filesLabel_->setVisible(false);
    return filesLabel_;
}

// Creates the model over the logic's table and the grid that shows it. The model comes before the
// column widths and the selection connection, as both depend on it.
void ComparisonView::makeGrid(const Layout& layout)
{
    auto* grid = new FrozenColumnsView(this);
    DBGrid3_ = grid;
    DBGrid3_->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3_->setProperty("Tag", 99);
    DBGrid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid3_->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid3_->setWordWrap(false);
    DBGrid3_->setAlternatingRowColors(false);
    // Fixed row heights and no per-row header keep half a million rows fast.
    DBGrid3_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font: a font 13 pixels high gives rows of 17.
    DBGrid3_->verticalHeader()->setDefaultSectionSize(DBGrid3_->fontMetrics().height() + 4);
    DBGrid3_->verticalHeader()->hide();
    DBGrid3_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid3_->horizontalHeader()->setHighlightSections(false);

    model_ = new MemTableModel(logic_->CdsCompara, layout.columns);
    DBGrid3_->setModel(model_);
    for (int i = 0; i < int(layout.columns.size()); ++i) {
        // The designed widths fit the designed font; the font in use may be wider.
        if (layout.columns[i].width > 0)
            DBGrid3_->setColumnWidth(i, DesignedWidths::scaled(layout.columns[i].width, DBGrid3_->font()));
    }
    // A column without a designed width has Qt's default one so far; this widens whichever columns
    // are too narrow for their heading.
    fitColumnsToHeadings();
    delegate_ = new ComparisonGridDelegate(DBGrid3_);
    DBGrid3_->setItemDelegate(delegate_);
    // The entity (or record), the account and its name stay in view when the grid scrolls right.
    grid->freezeColumns(kKeptColumns);

    exportAction_ = new QAction(QStringLiteral("Exportar para planilha…"), this);
    exportAction_->setObjectName(QStringLiteral("actExportar"));
    exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E acts when the focus is in this window or one of its children, so two comparison
    // windows open in the same main window do not compete for it. The action must also be added to
    // this widget, or the shortcut would not work.
    exportAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(exportAction_);
    connect(exportAction_, &QAction::triggered, this, [this] { exportSpreadsheet(); });
    DBGrid3_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(DBGrid3_);
        menu.addAction(exportAction_);
        // Qt gives the position for a scroll area relative to its viewport, so it is the viewport
        // that maps it to the screen; the grid itself would be off by the height of the headings.
        menu.exec(DBGrid3_->viewport()->mapToGlobal(pos));
    });

    // setModel() creates a new selection model, so this connection holds for the present one and
    // would have to be made again if the grid got another model.
    connect(DBGrid3_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guardedSlot([this](const QModelIndex& current, const QModelIndex&) { gridCurrentChanged(current); }));
    // The row number that comes with the signal is ignored: showTableCurrentRow() reads the
    // table's record number itself, so the same method serves the model reset below.
    connect(model_, &MemTableModel::currentRowChanged, this, guardedSlot([this](int) { showTableCurrentRow(); }));
    connect(model_, &QAbstractItemModel::modelReset, this, guardedSlot([this] { showTableCurrentRow(); }));
}

QWidget* ComparisonView::makeBottomStrip(const Layout& layout)
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("RzPanel2"));
    // 24 pixels high, taller when the summary at its end carries notes on further lines.
    strip->setMinimumHeight(24);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(8, 0, 8, 0);
    h->setSpacing(16);
    RadioButton1_ = new QRadioButton(QStringLiteral("Mostrar Todos"), strip);
    RadioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2_ = new QRadioButton(QStringLiteral("Mostrar apenas registros com Inconsistências"), strip);
    RadioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    h->addWidget(RadioButton1_);
    h->addWidget(RadioButton2_);
    // Without this option CheckBox1_ stays null, which is why connectLogic() and
    // syncControlsFromLogic() test it before use.
    if (layout.analyticBox) {
        CheckBox1_ = new QCheckBox(QStringLiteral("Filtra apenas Contas Analiticas"), strip);
        CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
        h->addWidget(CheckBox1_);
    }
    // The stretch keeps the choices at the left; widgets added after it sit at the right end.
    h->addStretch(1);
    return strip;
}

void ComparisonView::connectLogic()
{
    ComparisonWindow& w = *logic_;
    w.onControlsChanged = [this] { syncControlsFromLogic(); };
    w.onFocusFileBox = [this] { EdtArq1_->setFocus(Qt::OtherFocusReason); };
    w.runReport = [this] { openReportPreview(); };
    w.onComparisonBusy = [this](bool busy) { setComparisonBusy(busy); };

    connect(EdtArq1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_)
            logic_->EdtArq1 = text;
    });
    connect(EdtArq1_, &FileBox::browseClicked, this, [this] { runHandler([this] { logic_->EdtArq1ButtonClick(); }); });
    connect(btnok_, &QPushButton::clicked, this, [this] { runHandler([this] { logic_->BtnOkClick(); }); });
    connect(btnanalise_, &QPushButton::clicked, this, [this] { runHandler([this] { logic_->btnanaliseClick(); }); });
    connect(RzBitBtn4_, &QPushButton::clicked, this, [this] { runHandler([this] { logic_->RzBitBtn4Click(); }); });
    connect(RzBitBtn1_, &QPushButton::clicked, this, [this] { runHandler([this] { logic_->RzBitBtn1Click(); }); });
    connect(RzBitBtn3_, &QPushButton::clicked, this, [this] { runHandler([this] { logic_->RzBitBtn3Click(); }); });
    // A click (not a change made to mirror the logic) selects the choice and runs its handler.
    connect(RadioButton1_, &QRadioButton::clicked, this, [this] {
        logic_->RadioButton1 = true;
        logic_->RadioButton2 = false;
        runHandler([this] { logic_->RadioButton1Click(); });
    });
    connect(RadioButton2_, &QRadioButton::clicked, this, [this] {
        logic_->RadioButton1 = false;
        logic_->RadioButton2 = true;
        runHandler([this] { logic_->RadioButton2Click(); });
    });
    if (CheckBox1_) {
        // The box takes effect as soon as it is ticked or unticked.
        connect(CheckBox1_, &QCheckBox::toggled, this, [this](bool on) {
            if (syncing_)
                return;
            logic_->CheckBox1 = on;
            runHandler([this] { logic_->CheckBox1Click(); });
        });
    }
}

void ComparisonView::syncControlsFromLogic()
{
    syncing_ = true;
    const ComparisonWindow& w = *logic_;
    // Setting the same text again would move the cursor to the end while the user is typing, so
    // equal text is left alone.
    if (EdtArq1_->text() != w.EdtArq1)
        EdtArq1_->setText(w.EdtArq1);
    if (w.RadioButton2)
        RadioButton2_->setChecked(true);
    else
        RadioButton1_->setChecked(true);
    if (CheckBox1_)
        CheckBox1_->setChecked(w.CheckBox1);
    syncing_ = false;
}

void ComparisonView::refresh()
{
    syncControlsFromLogic();
    showFiles();
    if (model_)
        model_->refresh();
    showTableCurrentRow();
}

void ComparisonView::runHandler(const std::function<void()>& handler)
{
    // The screen shows what the handler left, also when it failed; its error
    // then goes to the exception handler, not into Qt's event loop.
    struct Running {
        int& count;
        explicit Running(int& c)
            : count(c)
        {
            ++count;
        }
        ~Running() { --count; }
    };
    {
        Running running(handlersRunning_);
        runGuarded([&] {
            try {
                handler();
            } catch (...) {
                refresh();
                throw;
            }
            refresh();
        });
    }
    if (handlersRunning_ == 0 && closeAfterHandler_) {
        closeAfterHandler_ = false;
        // The window as the user closed it: the frame it is shown in, if any.
        QWidget* target = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!target)
            target = this;
        QMetaObject::invokeMethod(target, &QWidget::close, Qt::QueuedConnection);
    }
}

void ComparisonView::setComparisonBusy(bool busy)
{
    // The grid keeps the picture it had while the table changes on a worker.
    model_->setPaused(busy);
    DBGrid3_->setUpdatesEnabled(!busy);
    // The message that follows a step (the analysis' verdict, say) is read
    // beside the files the table now holds.
    if (!busy)
        showFiles();
}

void ComparisonView::showFiles()
{
    const QString files = logic_->files.caption();
    filesLabel_->setFullText(files);
    filesLabel_->setVisible(!files.isEmpty());
}

void ComparisonView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, but FormShow must run once. The
    // flag is set before the handler, so a show event during it does not start it a second time.
    if (shown_)
        return;
    shown_ = true;
    // The font in use is settled now; remembered widths may be narrower too.
    fitColumnsToHeadings();
    runHandler([this] { logic_->FormShow(); });
}

void ComparisonView::fitColumnsToHeadings()
{
    // No heading is cut: a column is at least as wide as the longest line of its heading.
    QHeaderView* header = DBGrid3_->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // Room on both sides of the text plus 8 spare pixels. With a style margin of 4 this is 16, so
    // a heading 50 pixels wide needs a column of 66: one of 60 grows to 66, one of 80 stays.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    for (int c = 0; c < model_->columnCount(); ++c) {
        int widest = 0;
        for (const QString& line : model_->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (DBGrid3_->columnWidth(c) < widest + margins)
            DBGrid3_->setColumnWidth(c, widest + margins);
    }
}

void ComparisonView::closeEvent(QCloseEvent* event)
{
    // Asked while a handler waits for a long step (the wait dialog without
    // "Cancelar" lets the window system's close through): closed as usual
    // once the handler has returned.
    if (handlersRunning_ > 0) {
        closeAfterHandler_ = true;
        event->ignore();
        return;
    }
    // Changes not saved are offered for saving first; the window stays open
    // when the user cancels or the save did not happen.
    bool mayClose = false;
    runHandler([&] { mayClose = logic_->confirmClose(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void ComparisonView::gridCurrentChanged(const QModelIndex& current)
{
    // recNo() counts from 1 and view indexes from 0, so record 5 is index 4. When the table is
    // already on this row, as after showTableCurrentRow() moved the cell, it is not moved again.
    if (current.isValid() && model_->viewIndexOfRow(current.row()) != logic_->CdsCompara.recNo() - 1)
        model_->setCurrent(current.row());
    DBText1_->setText(currentDescription());
    currentCellChanged();
}

void ComparisonView::showTableCurrentRow()
{
    // The table moved (a filter, a handler): the grid's current cell follows.
    int row = model_->rowOfViewIndex(logic_->CdsCompara.recNo() - 1);
    QModelIndex cur = DBGrid3_->currentIndex();
    if (row >= 0 && row < model_->rowCount() && (!cur.isValid() || cur.row() != row)) {
        // The column is kept: if the cell is at row 2, column 5 and the table moves to row 7, the
        // cell goes to row 7, column 5. With no current cell yet, column 0 is used.
        int column = cur.isValid() ? cur.column() : 0;
        DBGrid3_->setCurrentIndex(model_->index(row, column));
    }
    DBText1_->setText(currentDescription());
    // Setting the current index above also reaches gridCurrentChanged(), so currentCellChanged()
    // can run twice for one move; overrides must tolerate that.
    currentCellChanged();
}

QString ComparisonView::currentDescription() const
{
    const MemTable& t = logic_->CdsCompara;
    // An inactive table or one with no current record gives an empty text, which clears the strip.
    if (!t.active() || t.recNo() <= 0)
        return {};
    int f = t.fieldIndex("DESCSITUACAO");
    if (f < 0)
        return {};
    std::string_view v = t.value(f);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

void ComparisonView::currentCellChanged() {}

void ComparisonView::openReportPreview()
{
    std::unique_ptr<ComparisonReport> report = makeReport();
    if (largeReportPages_ > 0)
        report->largeReportPages = largeReportPages_;
    // A report of thousands of pages: printing only the inconsistencies may be what is wanted.
    report->offerOnlyMarkedWhenLarge();
    // The report belongs to this method and is freed when it returns, so the preview must not use
    // it afterwards.
    ReportPreview::show(*report, reportName_, this);
}

void ComparisonView::insertFile(const QString& path)
{
    // Setting the text also stores the path in the logic through textChanged, so it is there when
    // the click runs BtnOkClick. A disabled button ignores click(), and then nothing is inserted.
    EdtArq1_->setText(path);
    btnok_->click();
}

void ComparisonView::exportSpreadsheet()
{
    runHandler([this] { exportRows(); });
}

void ComparisonView::exportRows()
{
    const MemTable& table = logic_->CdsCompara;
    if (!table.active() || table.recordCount() == 0) {
        showMessage(QStringLiteral("Não há registros para exportar!!!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    const bool xlsx = SpreadsheetExport::xlsxAvailable();
    const QString xlsxFilter = QStringLiteral("Planilha do Excel (*.xlsx)");
    const QString csvFilter = QStringLiteral("Arquivo CSV separado por ponto e vírgula (*.csv)");
    const QString filter = xlsx ? xlsxFilter + QStringLiteral(";;") + csvFilter : csvFilter;
    QString chosenFilter;
    std::optional<QString> chosen = dialogs().saveFile(
        filter, exportName_ + (xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv")), &chosenFilter);
    if (!chosen || chosen->trimmed().isEmpty())
        return;

    QString path = *chosen;
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) {
        // A name without an extension is of the type chosen in the dialog,
        // which asked about replacing the name as typed, not this one.
        suffix = filterSuffix(chosenFilter).toLower();
        if (suffix.isEmpty())
            suffix = xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
        path += QLatin1Char('.') + suffix;
        if (QFileInfo::exists(path)
            && askYesNo(QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(path),
                        QStringLiteral("Atenção"), MsgIcon::Warning)
                != MsgAnswer::Yes)
            return;
    }
    if (suffix != QLatin1String("csv") && !(xlsx && suffix == QLatin1String("xlsx"))) {
        showMessage(QStringLiteral("Formato de arquivo não suportado: .%1\rEscolha um arquivo %2.")
                        .arg(suffix, xlsx ? QStringLiteral(".xlsx ou .csv") : QStringLiteral(".csv")),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }

    std::vector<ExportColumn> columns;
    for (const MemTableModel::Column& c : model_->columns())
        columns.push_back({c.field, c.title, c.amount});
    SpreadsheetExport out(table, std::move(columns));
    try {
        // Written on a worker, the rows counted in the wait dialog; a cancel
        // leaves no file and an earlier one as it was, and says nothing.
        WaitGuard wait(QStringLiteral("Exportando planilha..."), true);
        if (suffix == QLatin1String("csv"))
            out.writeCsv(path);
        else
            out.writeXlsx(path);
    } catch (const OperationCancelled&) {
        return;
    }
    showMessage(QStringLiteral("Planilha exportada com sucesso!!!"), QStringLiteral("Atenção"), MsgIcon::Information);
}

// Sizes in pixels do not grow with the screen's dpi, unlike the point size set in the constructor.
QFont ComparisonView::tahomaPixels(int pixels, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace vx
