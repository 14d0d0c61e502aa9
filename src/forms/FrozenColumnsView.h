#pragma once
// A grid whose first columns stay in place when it scrolls right, as a ledger
// keeps the entity, the account and its name in view beside the values. A
// second view over the same model, selection and cell drawing lies over the
// grid's left edge and shows only those columns; it follows the grid's rows,
// row heights, column widths and header height, and hands clicks, keys and
// the context menu to the grid, so current cell, selection, colours and find
// work as in one grid.
#include <QTableView>

namespace vx {

class FrozenColumnsView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnsView(QWidget* parent = nullptr);

    // Keeps the first `count` columns in place. Call once the model and the
    // item delegate are set; a later model is taken over.
    void freezeColumns(int count);
    int frozenColumns() const { return count_; }
    // The view over the kept columns (null before freezeColumns).
    QTableView* frozenPart() const { return frozen_; }
    // Width, in pixels, of the kept columns.
    int frozenWidth() const;

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followModel();
    void syncColumns();
    void placeFrozen();

    QTableView* frozen_ = nullptr;
    int count_ = 0;
    bool syncingWidths_ = false;
};

} // namespace vx
