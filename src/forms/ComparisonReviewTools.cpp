/*
 * Adds searching, a balance closing check, a summary, shortcuts, recent files and remembered
 * column widths to an existing comparison view. It finds the view's strips and buttons by object
 * name and leaves out what depends on one that is missing. After setup, a model reset resolves the
 * fields again and refreshes the summary, while changed rows only schedule a new count. Grid rows
 * are positions as shown, whereas the closing check and the row differences take the table's view
 * indexes, so code crossing between them goes through the model.
 */
#include "forms/ComparisonReviewTools.h"
#include "forms/GuardedSlot.h"
#include "forms/ComparisonGridDelegate.h"
#include "forms/ComparisonView.h"
#include "forms/FileBox.h"
#include "forms/FindBar.h"
#include "forms/MemTableModel.h"
#include "forms/RecentFiles.h"
#include "forms/ElidedLabel.h"
#include "comparison/AnalyticFilterNote.h"
#include "comparison/ComparisonSummary.h"
#include "comparison/ComparisonWindow.h"
#include "comparison/RowFinder.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace vx {

ComparisonReviewTools::ComparisonReviewTools(ComparisonView& view)
    : QObject(&view)
    , view_(view)
    , differences_(view.logic().CdsCompara)
    , closing_(view.logic().CdsCompara)
{
    setObjectName(QStringLiteral("ReviewTools"));
    view_.delegate()->setDifferences(&differences_);

    // The find bar sits just above the bottom strip.
    findBar_ = new FindBar(&view_);
    // Position count() - 1 is just before the last item: in a layout of three, the bar becomes the
    // third and the bottom strip the fourth.
    if (auto* v = qobject_cast<QBoxLayout*>(view_.layout()))
        v->insertWidget(v->count() - 1, findBar_);
    connect(findBar_, &FindBar::findNext, this, guardedSlot([this](const QString& text) { findNext(text); }));

    addToStrips();
    installShortcuts();
    // Runs before the header's resize signal is connected; the tableChanged call that ends the
    // constructor then reads the resulting widths from the grid.
    restoreColumnWidths();

    // The file box offers the last files used.
    QAction* recent =
        view_.fileBox()->addAction(view_.style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    recent->setObjectName(QStringLiteral("EdtArq1Recentes"));
    recent->setToolTip(QStringLiteral("Arquivos usados recentemente"));
    connect(recent, &QAction::triggered, this, guardedSlot([this] { showRecentFiles(); }));
    if (auto* insert = view_.findChild<QPushButton*>(QStringLiteral("btnok")))
        connect(insert, &QPushButton::clicked, this, guardedSlot([this] { rememberInsertedFile(); }));

    MemTableModel* model = view_.model();
    connect(model, &QAbstractItemModel::modelReset, this, guardedSlot([this] { tableChanged(); }));
    // A changed row may change a mark: the summary is counted again once the
    // current step is over, not once per row.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        // While a count is waiting, further changes add nothing: 500 rows changed in one step lead
        // to one count. The flag is cleared before counting, so a change arriving during the count
        // can schedule another.
        if (summaryPending_)
            return;
        summaryPending_ = true;
        QTimer::singleShot(0, this, guardedSlot([this] {
                               summaryPending_ = false;
                               updateSummary();
                           }));
    });
    connect(view_.grid()->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // A column that widths_ does not cover yet is ignored here; tableChanged measures them all
        // again when the column count changes.
        if (column >= 0 && column < int(widths_.size()))
            widths_[std::size_t(column)] = size;
    });
    tableChanged();
}

// This object is a child of the view and may be destroyed when the grid is already gone, so the
// widths come from the copy in widths_. If nothing was measured, the widths saved earlier stay as
// they are.
ComparisonReviewTools::~ComparisonReviewTools()
{
    if (widths_.empty())
        return;
    QVariantList list;
    for (int w : widths_)
        list << w;
    QSettings settings(QStringLiteral("Norvale"), QStringLiteral("Verixan"));
    settings.setValue(settingsKey() + QStringLiteral("/LargurasColunas"), list);
}

QString ComparisonReviewTools::settingsKey() const
{
    // The key separates the settings of the windows by object name; views without a name share one
    // entry, for their recent files as well as their widths.
    return view_.objectName().isEmpty() ? QStringLiteral("Comparacao") : view_.objectName();
}

void ComparisonReviewTools::addToStrips()
{
    // The closing check sits beside the five buttons, where the file strip has room.
    QWidget* fileStrip = view_.findChild<QWidget*>(QStringLiteral("RzPanel1"));
    auto* v = fileStrip ? qobject_cast<QBoxLayout*>(fileStrip->layout()) : nullptr;
    // The last item of the file strip must itself be a box layout. If it is a widget, or the strip
    // is missing, the result is null and neither check box is created, which is why later code
    // tests both pointers.
    auto* buttons = v && v->count() > 0 ? qobject_cast<QBoxLayout*>(v->itemAt(v->count() - 1)->layout()) : nullptr;
    if (buttons) {
        closingBox_ = new QCheckBox(QStringLiteral("Conferir fechamento dos saldos"), fileStrip);
        closingBox_->setObjectName(QStringLiteral("ChkFechamento"));
        closingBox_->setToolTip(QStringLiteral("Confere, em cada arquivo, se o saldo final é igual ao saldo inicial "
                                               "mais os débitos menos os créditos (D positivo, C negativo)."));
        unclosedBox_ = new QCheckBox(QStringLiteral("Mostrar apenas sem fechamento"), fileStrip);
        unclosedBox_->setObjectName(QStringLiteral("ChkSemFechamento"));
        // Stays disabled until the closing check is on, since the filter depends on it.
        unclosedBox_->setEnabled(false);
        auto* choices = new QVBoxLayout;
        choices->setContentsMargins(12, 0, 0, 0);
        choices->setSpacing(2);
        choices->addWidget(closingBox_);
        choices->addWidget(unclosedBox_);
        // Before the stretch that ends the row of buttons.
        buttons->insertLayout(buttons->count() - 1, choices);
        connect(closingBox_, &QCheckBox::toggled, this, guardedSlot([this](bool on) { setClosingCheck(on); }));
        connect(unclosedBox_, &QCheckBox::toggled, this, guardedSlot([this] {
                    applyClosingFilter();
                    updateSummary();
                }));
    }

    // The summary takes the free end of the bottom strip.
    QWidget* bottom = view_.findChild<QWidget*>(QStringLiteral("RzPanel2"));
    auto* h = bottom ? qobject_cast<QBoxLayout*>(bottom->layout()) : nullptr;
    // Without the strip summary_ stays null, and updateSummary then returns at once.
    if (!h)
        return;
    summary_ = new ElidedLabel(bottom);
    summary_->setObjectName(QStringLiteral("LblResumo"));
    // When the strip is too narrow the end of the text gives way to "…",
    // never the counts at its start; the whole text is the label's tooltip.
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->addWidget(summary_, 4);
}

void ComparisonReviewTools::installShortcuts()
{
    struct Key {
        const char* button;
        QKeyCombination key;
    };
    const Key keys[] = {
        {"btnok", Qt::ALT | Qt::Key_I},     {"btnanalise", Qt::ALT | Qt::Key_A}, {"RzBitBtn4", Qt::ALT | Qt::Key_S},
        {"RzBitBtn1", Qt::ALT | Qt::Key_L}, {"RzBitBtn3", Qt::ALT | Qt::Key_P},
    };
    for (const Key& k : keys) {
        auto* button = view_.findChild<QPushButton*>(QLatin1String(k.button));
        if (!button)
            continue;
        // The shortcut goes through click(), so a key press also reaches whatever is connected to
        // the button's clicked signal, including the remembering of the inserted file.
        auto* shortcut = new QShortcut(QKeySequence(k.key), &view_);
        // Limits the key to focus inside this view. With the default window-wide context, two
        // views in one window would make the same key ambiguous and neither button would be
        // pressed.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        // A button captioned "Analisar Dados" with Alt+A gets the tooltip "Analisar Dados
        // (Alt+A)", with the key named as the platform writes it.
        button->setToolTip(button->text() + QStringLiteral(" (")
                           + QKeySequence(k.key).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    auto* find = new QShortcut(QKeySequence(QKeySequence::Find), &view_);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, findBar_, &FindBar::open);
}

void ComparisonReviewTools::setClosingCheck(bool on)
{
    MemTableModel* model = view_.model();
    if (on)
        model->setComputedColumn(QStringLiteral("Fechamento"), [this](int row) { return closing_.text(row); });
    else
        model->setComputedColumn(QString(), nullptr);
    if (unclosedBox_) {
        // Unticking the box fires its toggled signal, which runs applyClosingFilter and brings the
        // hidden rows back; merely disabling it would leave them filtered out.
        if (!on)
            unclosedBox_->setChecked(false);
        unclosedBox_->setEnabled(on);
    }
    // The computed column is addressed as the model's last one, so this must follow the call that
    // adds it.
    if (on)
        view_.grid()->setColumnWidth(model->columnCount() - 1, 160);
}

void ComparisonReviewTools::applyClosingFilter()
{
    // The grid's model keeps the rows that do not close; the table itself and
    // its filter are left alone, so saving, printing and the analysis see
    // what they saw before.
    const bool only = unclosedBox_ && unclosedBox_->isChecked() && closingBox_ && closingBox_->isChecked();
    MemTableModel* model = view_.model();
    // Setting a filter resets the model, so nothing is done when it is already in the wanted
    // state.
    if (only == model->rowFiltered())
        return;
    if (only)
        model->setRowFilter([this](int viewIndex) { return closing_.failing(viewIndex); });
    else
        model->setRowFilter(nullptr);
}

void ComparisonReviewTools::tableChanged()
{
    // A saved analysis loaded or the table re-created: its fields may be new.
    differences_.resolve();
    // Only a true result from resolve() with a filter in force calls for filtering again; in the
    // other cases the kept rows still stand and the widths and summary are brought up to date
    // below.
    if (closing_.resolve() && view_.model()->rowFiltered()) {
        // The model kept its rows by the old columns: keep them again (this
        // resets the model once more, and then nothing has moved).
        view_.model()->setRowFilter([this](int viewIndex) { return closing_.failing(viewIndex); });
        // The reset has already called this method again through modelReset, and that inner call
        // did the measuring and the summary.
        return;
    }
    // Widths are read again only when none are held or the number of columns differs, for example
    // after going from 8 to 9; otherwise those recorded from resizing are kept.
    if (widths_.empty() || int(widths_.size()) != view_.model()->columnCount()) {
        widths_.clear();
        for (int c = 0; c < view_.model()->columnCount(); ++c)
            widths_.push_back(view_.grid()->columnWidth(c));
    }
    updateSummary();
}

std::vector<int> ComparisonReviewTools::visibleRows() const
{
    std::vector<int> rows;
    const int count = view_.model()->rowCount();
    rows.reserve(std::size_t(count));
    for (int r = 0; r < count; ++r)
        rows.push_back(r);
    return rows;
}

void ComparisonReviewTools::updateSummary()
{
    if (!summary_)
        return;
    const MemTable& table = view_.logic().CdsCompara;
    const MemTableModel* model = view_.model();
    // With a row filter on, the counts cover only the kept rows; a null list stands for the whole
    // table. The counts come first and the notes after them, because a narrow label cuts the text
    // at its end.
    QString text = ComparisonSummary::of(table, model->rowFiltered() ? &model->keptRows() : nullptr).text();
    const QString repeated = view_.logic().repeatedKeysNote();
    if (!repeated.isEmpty())
        text += QStringLiteral("\n") + repeated;
    const QString hidden = AnalyticFilterNote::of(table, view_.logic().CheckBox1).text();
    if (!hidden.isEmpty())
        text += QStringLiteral("\n") + hidden;
    summary_->setFullText(text);
}

bool ComparisonReviewTools::findNext(const QString& text)
{
    const MemTable& table = view_.logic().CdsCompara;
    if (!table.active())
        return false;
    // A negative index means the table lacks the first field, and the search then uses the account
    // field of the other table layout.
    RowFinder finder(table, table.fieldIndex("CONTACONTABIL") >= 0 ? "CONTACONTABIL" : "CONTA");
    MemTableModel* model = view_.model();
    QTableView* grid = view_.grid();
    const QModelIndex current = grid->currentIndex();
    // Grid rows are searched in the order shown, from the one after the current.
    const int row = finder.next(text, current.isValid() ? current.row() : -1, model->rowCount(),
                                [model](int r) { return model->viewIndexOfRow(r); });
    // A negative row means no match. Blank search text clears the note instead of reporting that
    // nothing was found, and the current cell stays where it was.
    if (row < 0) {
        findBar_->setNote(text.trimmed().isEmpty() ? QString() : QStringLiteral("Nada encontrado"));
        return false;
    }
    findBar_->setNote({});
    // Keeping the current column lets repeated searches move down the same column; with no current
    // cell the first column is used.
    const QModelIndex target = model->index(row, current.isValid() ? current.column() : 0);
    grid->setCurrentIndex(target);
    grid->scrollTo(target, QAbstractItemView::PositionAtCenter);
    return true;
}

void ComparisonReviewTools::restoreColumnWidths()
{
    QSettings settings(QStringLiteral("Norvale"), QStringLiteral("Verixan"));
    const QVariantList saved = settings.value(settingsKey() + QStringLiteral("/LargurasColunas")).toList();
    // Compared with the model's field columns, a longer saved list is accepted and its surplus
    // ignored: for 8 columns, 9 saved widths set the first 8, while 7 set none.
    const int columns = int(view_.model()->columns().size());
    // Widths of another column layout are not applied.
    if (saved.size() < columns)
        return;
    for (int c = 0; c < columns; ++c) {
        bool ok = false;
        const int w = saved[c].toInt(&ok);
        // An entry that is not a number or lies outside 10 to 2000 is skipped, and that column
        // keeps the width the grid gave it, so a damaged setting cannot make a column vanish.
        if (ok && w >= 10 && w <= 2000)
            view_.grid()->setColumnWidth(c, w);
    }
}

void ComparisonReviewTools::rememberInsertedFile()
{
    const QString path = view_.fileBox()->text();
    // Only a path to an existing file is kept, so a folder or a mistyped name never enters the
    // list. The outcome of the insertion itself is not looked at.
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile())
        RecentFiles(settingsKey()).add(path);
}

void ComparisonReviewTools::showRecentFiles()
{
    const QStringList files = RecentFiles(settingsKey()).list();
    QMenu menu(view_.fileBox());
    if (files.isEmpty())
        menu.addAction(QStringLiteral("(nenhum arquivo usado ainda)"))->setEnabled(false);
    for (const QString& f : files) {
        QAction* a = menu.addAction(f);
        // Picking an entry only writes its path into the file box and starts no insertion. The
        // path is captured by value, and the connection ends with the action, which belongs to the
        // menu.
        connect(a, &QAction::triggered, view_.fileBox(), [this, f] { view_.fileBox()->setText(f); });
    }
    // exec() returns only once the menu has closed, so the menu can live on the stack. The point
    // (0, height) places it directly under the file box.
    menu.exec(view_.fileBox()->mapToGlobal(QPoint(0, view_.fileBox()->height())));
}

} // namespace vx
