/*
 * Lays a second table view over the grid's left edge and keeps the two in step. freezeColumns
 * creates the overlay once and connects scroll bars, headers and context menu, then calls
 * followModel, which shares model, selection and delegate and goes on to syncColumns for
 * visibility and widths; placeFrozen comes last and sets the geometry. The kept columns still
 * exist in the grid underneath and scroll away there, so scrollTo has to allow for the strip the
 * overlay covers.
 */
#include "forms/FrozenColumnsView.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace vx {

FrozenColumnsView::FrozenColumnsView(QWidget* parent)
    : QTableView(parent)
{}

void FrozenColumnsView::freezeColumns(int count)
{
    // A negative count becomes 0, which hides the overlay but keeps it. A later call with another
    // count reuses the same overlay and connections, since the handlers read count_ when they run.
    count_ = std::max(0, count);
    if (!frozen_) {
        frozen_ = new QTableView(this);
        frozen_->setObjectName(objectName() + QStringLiteral("Fixas"));
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setFrameShape(QFrame::NoFrame);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->verticalHeader()->hide();
        frozen_->horizontalHeader()->setHighlightSections(false);
        frozen_->setContextMenuPolicy(Qt::CustomContextMenu);
        frozen_->viewport()->installEventFilter(this);
        // The grid's viewport and the overlay are siblings; without this order the viewport could
        // be drawn on top.
        viewport()->stackUnder(frozen_);
        // The two scroll together, row by row.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The two connections form a ring, which stops by itself because setValue emits nothing
        // when the value is already the same.
        connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The flag marks a width being copied, so that the other header's handler does not answer
        // it. With count_ at 3, column 2 is copied and column 3 returns at once.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            if (syncingWidths_ || !frozen_ || column >= count_)
                return;
            syncingWidths_ = true;
            frozen_->setColumnWidth(column, size);
            syncingWidths_ = false;
            placeFrozen();
        });
        // A kept column widened or narrowed in its own header widens the grid's.
        connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            if (syncingWidths_ || column >= count_)
                return;
            syncingWidths_ = true;
            setColumnWidth(column, size);
            syncingWidths_ = false;
            placeFrozen();
        });
        // The point is in the overlay's viewport coordinates. Going through the screen turns it
        // into the grid's, so a listener can look up the row there.
        connect(frozen_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            emit customContextMenuRequested(viewport()->mapFromGlobal(frozen_->viewport()->mapToGlobal(pos)));
        });
    }
    // Ledger columns are wide: scrolling by pixels lets a column slide under
    // the kept ones instead of jumping a whole column at a time.
    setHorizontalScrollMode(ScrollPerPixel);
    followModel();
}

void FrozenColumnsView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    // followModel uses the overlay without a null check, so a model set before freezeColumns must
    // not get that far.
    if (frozen_)
        followModel();
}

void FrozenColumnsView::followModel()
{
    // The model goes first: setModel gives a view a fresh selection model, which would undo the
    // sharing set on the next line. The other settings are copied, so a later change to the grid's
    // reaches the overlay when this runs again.
    frozen_->setModel(model());
    frozen_->setSelectionModel(selectionModel());
    frozen_->setItemDelegate(itemDelegate());
    frozen_->setEditTriggers(editTriggers());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setWordWrap(wordWrap());
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both views need equal row heights, or the same scroll position would show different rows
    // side by side.
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    if (model()) {
        // Connected after both views: a reset reaches them first.
        connect(model(), &QAbstractItemModel::modelReset, this, &FrozenColumnsView::syncColumns, Qt::UniqueConnection);
        connect(model(), &QAbstractItemModel::columnsInserted, this, &FrozenColumnsView::syncColumns,
                Qt::UniqueConnection);
        connect(model(), &QAbstractItemModel::columnsRemoved, this, &FrozenColumnsView::syncColumns,
                Qt::UniqueConnection);
    }
    syncColumns();
}

void FrozenColumnsView::syncColumns()
{
    if (!frozen_ || !frozen_->model())
        return;
    // Showing a hidden column makes the overlay's header report its old width. When count_ grows
    // from 2 to 3, that width for column 2 would overwrite the grid's own if the flag were down.
    syncingWidths_ = true;
    const int columns = frozen_->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        frozen_->setColumnHidden(c, c >= count_);
        if (c < count_)
            frozen_->setColumnWidth(c, columnWidth(c));
    }
    syncingWidths_ = false;
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    placeFrozen();
}

int FrozenColumnsView::frozenWidth() const
{
    int width = 0;
    // The smaller number guards against a model with fewer columns than count_. Hidden columns add
    // nothing: widths 60, 90 and 200 give 350, or 260 with the second one hidden.
    const int columns = model() ? std::min(count_, model()->columnCount()) : 0;
    for (int c = 0; c < columns; ++c) {
        if (!isColumnHidden(c))
            width += columnWidth(c);
    }
    return width;
}

void FrozenColumnsView::placeFrozen()
{
    if (!frozen_)
        return;
    // Cut to the viewport, so that in a narrow window the overlay does not spread over the
    // vertical scroll bar.
    const int width = std::min(frozenWidth(), viewport()->width());
    frozen_->setVisible(count_ > 0 && width > 0);
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The overlay brings its own header, which must cover the grid's exactly, so it starts at the
    // frame and is taller than the viewport by the header's height.
    frozen_->setGeometry(left, frameWidth(), width, viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!frozen_ || count_ == 0 || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* across = horizontalScrollBar();
    const int before = across->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < count_) {
        // A kept column is always in view: only the rows move.
        across->setValue(before);
        return;
    }
    // A scrolling column must not end up under the kept ones.
    const int covered = frozenWidth();
    // Measured after the base class has scrolled. With 350 pixels covered and the cell's left edge
    // at 300, the bar goes back by 50 and the cell lands at 350. The sum relies on the bar
    // counting pixels, as freezeColumns sets it.
    const QRect cell = visualRect(index);
    if (cell.left() < covered)
        across->setValue(across->value() - (covered - cell.left()));
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void FrozenColumnsView::updateGeometries()
{
    // Runs when headers or scroll ranges change without a resize, and can run before the overlay
    // exists; placeFrozen returns early then.
    QTableView::updateGeometries();
    placeFrozen();
}

bool FrozenColumnsView::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a kept column gives the keyboard to the grid, as a click
    // anywhere else on it does.
    if (frozen_ && watched == frozen_->viewport() && event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    // The press is not consumed, so the overlay still handles it and moves the shared current
    // cell.
    return QTableView::eventFilter(watched, event);
}

} // namespace vx
