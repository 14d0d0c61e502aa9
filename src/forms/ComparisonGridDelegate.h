#pragma once
// Draws the cells of a comparison grid: rows striped by their position as
// shown (odd RGB 239,239,230, even RGB 209,220,207), rows marked "DF" red with
// text in the window colour, and the current cell black on a marked row or
// light orange (RGB 247,222,156) on any other, its text colour kept.
#include <QStyledItemDelegate>

namespace vx {

class ComparisonGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Colours {
        QColor background;
        QColor text;
    };

    explicit ComparisonGridDelegate(QObject* parent = nullptr);

    // The colours of a cell; `current` when it is drawn selected or focused.
    Colours colours(const QModelIndex& index, bool current, const QPalette& palette) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vx
