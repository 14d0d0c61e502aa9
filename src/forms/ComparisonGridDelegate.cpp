/*
 * Painting works out whether the cell is current, asks for its colours and weight, and passes the
 * style a changed copy of the option so that text and layout are still drawn the usual way. The
 * colours are settled in layers, stripe, mark, difference and current cell, where a later layer
 * overrides the earlier ones.
 */
#include "forms/ComparisonGridDelegate.h"
#include "forms/MemTableModel.h"
#include "comparison/RowDifferences.h"

#include <QApplication>
#include <QPainter>

namespace vx {

ComparisonGridDelegate::ComparisonGridDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

ComparisonGridDelegate::Colours ComparisonGridDelegate::colours(const QModelIndex& index, bool current,
                                                                const QPalette& palette) const
{
    Colours c;
    c.text = Qt::black;
    // Rows are counted from 1 in the order shown.
    int position = index.row() + 1;
    c.background = position % 2 == 1 ? QColor(239, 239, 230) : QColor(209, 220, 207);
    bool marked = index.data(MemTableModel::SituacaoRole).toString() == QLatin1String("DF");
    if (marked) {
        c.background = QColor(255, 0, 0);
        c.text = palette.color(QPalette::Base);
    }
    // The current cell is left out, so its text keeps the marked row's colour and normal weight on
    // the black background.
    if (marked && !current && cellDiffers(index)) {
        c.background = QColor(160, 0, 0);
        c.text = Qt::white;
        c.bold = true;
    }
    // Has to come last, because it replaces the background set by the stripe or the mark.
    if (current)
        c.background = marked ? QColor(Qt::black) : QColor(247, 222, 156);
    return c;
}

bool ComparisonGridDelegate::cellDiffers(const QModelIndex& index) const
{
    // With no differences set, a model of another class, or a column beyond the model's field
    // list, there is nothing to compare and the cell counts as equal.
    const auto* model = qobject_cast<const MemTableModel*>(index.model());
    if (!differences_ || !model || index.column() >= int(model->columns().size()))
        return false;
    const std::string& field = model->columns()[std::size_t(index.column())].field;
    // A grid row number is not the table's view index when rows are filtered out, so the model
    // translates it first.
    return differences_->fieldDiffers(model->viewIndexOfRow(index.row()), model->table().fieldIndex(field));
}

void ComparisonGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    bool current = opt.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    Colours c = colours(index, current, opt.palette);
    painter->fillRect(opt.rect, c.background);
    opt.backgroundBrush = c.background;
    if (c.bold)
        opt.font.setBold(true);
    // The style picks the colour group by the window's state; setting all three, highlight
    // included, keeps the system's selection colours from showing in a selected cell, even in an
    // inactive window.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        opt.palette.setColor(group, QPalette::Text, c.text);
        opt.palette.setColor(group, QPalette::HighlightedText, c.text);
        opt.palette.setColor(group, QPalette::Highlight, c.background);
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

} // namespace vx
