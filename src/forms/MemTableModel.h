#pragma once
// The grid's view of an in-memory table: one row per row the table shows (its
// order and filter applied), one column per listed field. The model follows
// the table through its observer calls: a reset when rows, order or filter
// change (once, when display updates are resumed after a bulk step), a
// repaint of one row when its values change, and the table's current row.
// Every cell is read straight from the table, so scrolling half a million
// rows costs nothing more than the rows on screen. Amounts are shown the
// Brazilian way and right-aligned (AmountDisplay), headings readable with the
// title as tool tip (ColumnHeading); the table's text is not touched.
#include "comparison/GridColumn.h"
#include "memtable/MemTable.h"
#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace vx {

class MemTableModel : public QAbstractTableModel, public MemTableObserver {
    Q_OBJECT
public:
    struct Column {
        std::string field;   // table field shown
        QString title;       // header text
        int width = 0;       // width in pixels (0: the grid's default)
        bool amount = false; // an amount, shown the Brazilian way
    };
    // The model's columns for a window's grid columns.
    static std::vector<Column> columnsOf(const std::vector<GridColumn>& grid);

    enum Role {
        SituacaoRole = Qt::UserRole + 1, // the row's SITUACAO ("DF" marks a difference)
        RecNoRole,                       // the row's 1-based position among the rows shown
        StoredTextRole,                  // the cell's text as the table holds it (the display may differ)
    };

    MemTableModel(MemTable& table, std::vector<Column> columns, QObject* parent = nullptr);
    ~MemTableModel() override;

    MemTable& table() const { return table_; }
    const std::vector<Column>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds a last column whose text is computed for each row shown (from the
    // table's view index) rather than read from a field; it is not part of columns().
    // An empty title removes it.
    void setComputedColumn(const QString& title, std::function<QString(int viewIndex)> compute);
    bool hasComputedColumn() const { return bool(computed_); }

    // Narrows the grid to the rows the table shows for which `keep` answers
    // true (it gets the table's view index); an empty function shows them all
    // again. Applied afresh at every reset of the table. Without it, grid row
    // and table view index are the same.
    void setRowFilter(std::function<bool(int viewIndex)> keep);
    bool rowFiltered() const { return bool(keep_); }
    // The table's view index of a grid row (-1 when out of range), and the
    // grid row of a view index (-1 when the grid does not show it).
    int viewIndexOfRow(int row) const;
    int rowOfViewIndex(int viewIndex) const;
    // The view indexes the grid shows while a row filter is set.
    const std::vector<int>& keptRows() const { return kept_; }

    // How many times a cell's text was asked for display since the model was
    // made. A grid asks for the cells it paints or measures, so scrolling
    // shows in it as the rows in sight, whatever the table's size.
    long long displayRequests() const { return displayRequests_; }


    // Makes the row the view shows at `row` the table's current row.
    void setCurrent(int row);
    // Reads the table again (after a change made while nobody was told).
    void refresh();
    // While a long step changes the table on a worker, the model reads
    // nothing of it: every cell is empty and the row count stays as it was.
    // Resumed, it reads the table again.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

signals:
    // The table's current row moved; -1 when there is none or it is not shown.
    void currentRowChanged(int row);

private:
    void tableReset() override;
    void rowChanged(int viewIndex) override;
    void currentChanged(int viewIndex) override;
    void resolveFields();

    MemTable& table_;
    std::vector<Column> columns_;
    std::vector<int> fieldOfColumn_; // table field of each column, -1 when the table has none
    std::vector<bool> amount_;       // whether each column holds an amount
    int situacaoField_ = -1;
    int rows_ = 0; // rows as of the last reset
    mutable long long displayRequests_ = 0;
    bool paused_ = false;
    QString computedTitle_;
    std::function<QString(int)> computed_;
    std::function<bool(int)> keep_;
    std::vector<int> kept_; // view indexes shown while keep_ is set, ascending
    void applyRowFilter();
};

} // namespace vx
