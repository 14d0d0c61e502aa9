#include "forms/MemTableModel.h"
#include <QSize>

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
        out.push_back({g.field, g.title, g.width});
    return out;
}

MemTableModel::MemTableModel(MemTable& table, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns))
{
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
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount())
        return {};
    if (index.column() == int(columns_.size())) {
        // The computed column.
        if (role == Qt::DisplayRole)
            return computed_(index.row());
        if (role == SituacaoRole)
            return situacaoField_ < 0 ? QString() : text(table_.valueAt(index.row(), situacaoField_));
        if (role == RecNoRole)
            return index.row() + 1;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        int field = fieldOfColumn_[std::size_t(index.column())];
        return field < 0 ? QString() : text(table_.valueAt(index.row(), field));
    }
    case SituacaoRole:
        return situacaoField_ < 0 ? QString() : text(table_.valueAt(index.row(), situacaoField_));
    case RecNoRole:
        return index.row() + 1;
    default:
        return {};
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && computed_ && section == int(columns_.size()) && role == Qt::DisplayRole)
        return computedTitle_;
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& c = columns_[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return c.title;
    if (role == Qt::SizeHintRole && c.width > 0)
        return QSize(c.width, 0);
    return {};
}

void MemTableModel::setCurrent(int row)
{
    if (row >= 0 && row < rows_ && row != table_.recNo() - 1)
        table_.moveToView(row);
}

void MemTableModel::refresh()
{
    tableReset();
    emit currentRowChanged(table_.recNo() - 1);
}

void MemTableModel::tableReset()
{
    beginResetModel();
    resolveFields();
    rows_ = table_.recordCount();
    endResetModel();
}

void MemTableModel::rowChanged(int viewIndex)
{
    if (viewIndex < 0 || viewIndex >= rows_ || columns_.empty())
        return;
    emit dataChanged(index(viewIndex, 0), index(viewIndex, columnCount() - 1));
}

void MemTableModel::currentChanged(int viewIndex)
{
    emit currentRowChanged(viewIndex);
}

} // namespace vx
