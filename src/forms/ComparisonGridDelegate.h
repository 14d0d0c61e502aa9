#pragma once
// Draws the cells of a comparison grid: rows striped by their position as
// shown (odd RGB 239,239,230, even RGB 209,220,207), rows marked "DF" red with
// text in the window colour, and the current cell black on a marked row or
// light orange (RGB 247,222,156) on any other, its text colour kept.
// Differing cells of a marked row can stand out from the row's red.
#include <QStyledItemDelegate>

namespace vx {

class RowDifferences;

class ComparisonGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Colours {
        QColor background;
        QColor text;
        bool bold = false; // a value of a marked row that differs from the other file's
    };

    explicit ComparisonGridDelegate(QObject* parent = nullptr);

    // Which value pairs differ; when set, each differing cell of a marked row
    // (not the current cell) is drawn bold in white on dark red (RGB 160,0,0),
    // so that every difference of the row shows, not only the first.
    void setDifferences(const RowDifferences* differences) { differences_ = differences; }

    // The colours of a cell; `current` when it is drawn selected or focused.
    Colours colours(const QModelIndex& index, bool current, const QPalette& palette) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool cellDiffers(const QModelIndex& index) const;
    const RowDifferences* differences_ = nullptr;
};

} // namespace vx
