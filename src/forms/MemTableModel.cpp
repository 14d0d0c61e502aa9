/*
 * Maps grid rows to view indexes of an in-memory table and answers a Qt view from that table at
 * the moment it asks. Column lookups, the row count and the list of kept rows are cached, and
 * after construction they change only inside a model reset. A reset notice from the table rebuilds
 * these caches, while a change of one row or of the current row is translated to a grid row and
 * passed on as a signal. Pausing shuts off cell reads and table resets until the model is resumed.
 */
#include "forms/MemTableModel.h"
#include "forms/AmountDisplay.h"
#include "forms/ColumnHeading.h"
#include <QSize>
#include <algorithm>

namespace vx {

namespace {
QString text(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}
} // namespace

std::vector<MemTableModel::Column> MemTableModel::columnsOf(const std::vector<GridColumn>& grid)
{
    std::vector<Column> out;
    out.reserve(grid.size());
    for (const GridColumn& g : grid)
        out.push_back({g.field, g.title, g.width, g.amount});
    return out;
}

// The table is held by reference and must outlive the model, whose destructor still calls it.
// Observing starts last, once the fields and the row count are in place.
MemTableModel::MemTableModel(MemTable& table, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(table)
    , columns_(std::move(columns))
{
    for (const auto& c : columns_)
        amount_.push_back(c.amount);
    resolveFields();
    rows_ = table_.recordCount();
    table_.addObserver(this);
}

MemTableModel::~MemTableModel()
{
    table_.removeObserver(this);
}

void MemTableModel::resolveFields()
{
    // Looked up again at every reset: loading a saved analysis replaces the
    // table's fields.
    fieldOfColumn_.clear();
    // A field the table lacks keeps its place as a negative index, so this list stays parallel to
    // columns_ and data() shows the cell empty.
    for (const auto& c : columns_)
        fieldOfColumn_.push_back(table_.fieldIndex(c.field));
    situacaoField_ = table_.fieldIndex("SITUACAO");
}

int MemTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int MemTableModel::columnCount(const QModelIndex& parent) const
{
    // The computed column sits just past the listed ones: with 5 of them it has index 5 and the
    // count is 6.
    return parent.isValid() ? 0 : int(columns_.size()) + (computed_ ? 1 : 0);
}

void MemTableModel::setComputedColumn(const QString& title, std::function<QString(int)> compute)
{
    beginResetModel();
    computedTitle_ = title;
    computed_ = title.isEmpty() ? nullptr : std::move(compute);
    endResetModel();
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount() || paused_)
        return {};
    const int viewIndex = viewIndexOfRow(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        ++displayRequests_;
        if (index.column() == int(columns_.size()))
            return computed_(viewIndex);
        int field = fieldOfColumn_[std::size_t(index.column())];
        if (field < 0)
            return QString();
        const std::string_view stored = table_.valueAt(viewIndex, field);
        return amount_[std::size_t(index.column())] ? AmountDisplay::text(stored) : text(stored);
    }
    case StoredTextRole: {
        if (index.column() == int(columns_.size()))
            return computed_(viewIndex);
        int field = fieldOfColumn_[std::size_t(index.column())];
        return field < 0 ? QString() : text(table_.valueAt(viewIndex, field));
    }
    case Qt::TextAlignmentRole:
        // The computed column has no entry in amount_, so the size is tested before the lookup.
        if (index.column() < int(columns_.size()) && amount_[std::size_t(index.column())])
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SituacaoRole: return situacaoField_ < 0 ? QString() : text(table_.valueAt(viewIndex, situacaoField_));
    case RecNoRole: return index.row() + 1;
    default: return {};
    }
}

// recNo counts from 1 and view indexes from 0, hence the - 1. With rows 2, 5 and 9 kept and recNo
// 4, view index 3 is not shown, so the table moves to 2 and grid row 0 is announced. If nothing is
// kept, the table is not moved and -1 is announced.
void MemTableModel::setRowFilter(std::function<bool(int)> keep)
{
    beginResetModel();
    keep_ = std::move(keep);
    applyRowFilter();
    endResetModel();
    // The table's current row should be one the grid shows.
    if (keep_ && !kept_.empty() && rowOfViewIndex(table_.recNo() - 1) < 0)
        table_.moveToView(kept_.front());
    emit currentRowChanged(rowOfViewIndex(table_.recNo() - 1));
}

void MemTableModel::applyRowFilter()
{
    kept_.clear();
    if (!keep_) {
        rows_ = table_.active() ? table_.recordCount() : 0;
        return;
    }
    const int count = table_.active() ? table_.recordCount() : 0;
    // Counting upwards leaves kept_ sorted, which the binary search in rowOfViewIndex relies on.
    for (int i = 0; i < count; ++i) {
        if (keep_(i))
            kept_.push_back(i);
    }
    rows_ = int(kept_.size());
}

int MemTableModel::viewIndexOfRow(int row) const
{
    if (!keep_)
        return row;
    return row >= 0 && row < int(kept_.size()) ? kept_[std::size_t(row)] : -1;
}

int MemTableModel::rowOfViewIndex(int viewIndex) const
{
    if (!keep_)
        return viewIndex >= 0 && viewIndex < rows_ ? viewIndex : -1;
    // With 2, 5 and 9 kept, 5 gives row 1; 6 lands on 9, which is not equal, and gives -1.
    auto it = std::lower_bound(kept_.begin(), kept_.end(), viewIndex);
    return it != kept_.end() && *it == viewIndex ? int(it - kept_.begin()) : -1;
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && computed_ && section == int(columns_.size()) && role == Qt::DisplayRole)
        return computedTitle_;
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& c = columns_[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return ColumnHeading::text(c.field, c.title);
    if (role == Qt::ToolTipRole)
        return ColumnHeading::toolTip(c.title);
    if (role == Qt::SizeHintRole && c.width > 0)
        return QSize(c.width, 0);
    return {};
}

void MemTableModel::setCurrent(int row)
{
    // A row that is already current is left alone, so a view that answers currentRowChanged by
    // calling back here does not move the table again.
    const int viewIndex = viewIndexOfRow(row);
    if (row >= 0 && row < rows_ && viewIndex != table_.recNo() - 1)
        table_.moveToView(viewIndex);
}

void MemTableModel::setPaused(bool paused)
{
    if (paused_ == paused)
        return;
    // The flag changes first, since refresh() does nothing while it is set.
    paused_ = paused;
    if (!paused)
        refresh();
}

void MemTableModel::refresh()
{
    if (paused_)
        return; // read again when resumed
    tableReset();
    emit currentRowChanged(rowOfViewIndex(table_.recNo() - 1));
}

void MemTableModel::tableReset()
{
    if (paused_)
        return; // read again when resumed
    beginResetModel();
    resolveFields();
    applyRowFilter();
    endResetModel();
}

void MemTableModel::rowChanged(int viewIndex)
{
    // The filter is not asked again for a changed row: it stays shown or hidden until the next
    // reset.
    const int row = rowOfViewIndex(viewIndex);
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void MemTableModel::currentChanged(int viewIndex)
{
    emit currentRowChanged(viewIndex < 0 ? -1 : rowOfViewIndex(viewIndex));
}

} // namespace vx
