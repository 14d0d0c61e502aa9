// The grid model: rows as the table shows them, the colour roles, and the
// two-way link between the view's current row and the table's.
#include "memtable/TableFixtures.h"
#include "forms/MemTableModel.h"
#include "memtable/MemTable.h"
#include <QSize>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::addRow;

namespace {

// Drives the grid model over a real in-memory table, with no view attached, and records the
// signals it sends. The set-up fills and sorts the table, builds the model on it and only then
// connects the recorders, so nothing sent earlier is counted. Each test then changes the table or
// the model's current row and compares the cells, the recorded signals and the table's own
// position. Model rows count from 0 and record numbers from 1.
struct ModelFixture : ::testing::Test {
    MemTable table{"CdsCompara"};
    // Declared after the table so that it is destroyed first, as it works on that table and does
    // not own it.
    std::unique_ptr<MemTableModel> model;
    int resets = 0;
    std::vector<int> changedRows;
    std::vector<int> currentRows;

    void SetUp() override
    {
        table.setFieldDefs(vx::test::ledgerFields());
        table.createDataSet();
        // The accounts go in as 300, 100, 200, so a model that ignored the index would show 300 in
        // its first row.
        addRow(table,
               {{"ENTIDADE", "1"},
                {"CONTACONTABIL", "300"},
                {"SITUACAO", "DF"},
                {"DESCSITUACAO", "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2"}});
        addRow(table, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "100"}, {"NOME_CONPLA", "Ação & Cia"}});
        addRow(table, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "200"}, {"SITUACAO", "DF"}});
        table.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
        // The third column names a field that no row here fills; its cell must come out as empty
        // text. The 120 is the width that the header later returns as its size hint.
        model = std::make_unique<MemTableModel>(
            table,
            std::vector<MemTableModel::Column>{{"CONTACONTABIL", QStringLiteral("Conta"), 120},
                                               {"NOME_CONPLA", QStringLiteral("Nome")},
                                               {"NAOEXISTE", QStringLiteral("?")}});
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [this] { ++resets; });
        // Only the first row of the changed range is kept, so one signal covering several rows
        // would leave a single entry here.
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex&) { changedRows.push_back(a.row()); });
        QObject::connect(model.get(), &MemTableModel::currentRowChanged,
                         [this](int row) { currentRows.push_back(row); });
    }

    QString cell(int row, int column, int role = Qt::DisplayRole) const
    {
        // An invalid variant also turns into empty text, so a check against "" does not tell a
        // missing value from an empty one.
        return model->data(model->index(row, column), role).toString();
    }
};

} // namespace

TEST_F(ModelFixture, ShowsTheRowsInTheTablesOrderWithTheirMarks)
{
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(cell(0, 0), "100");
    EXPECT_EQ(cell(0, 1), QStringLiteral("Ação & Cia"));
    EXPECT_EQ(cell(0, 2), "");
    EXPECT_EQ(cell(1, 0, MemTableModel::SituacaoRole), "DF");
    EXPECT_EQ(cell(0, 0, MemTableModel::SituacaoRole), "");
    EXPECT_EQ(model->data(model->index(2, 0), MemTableModel::RecNoRole).toInt(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Conta");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 120);

    // Account 100 has no SITUACAO and drops out, leaving 200 and 300. Record numbers follow the
    // filtered rows: 300 was record 3 and becomes record 2.
    table.setFilterText("SITUACAO = 'DF'");
    table.setFiltered(true);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), "200");
    EXPECT_EQ(cell(1, 0), "300");
    EXPECT_EQ(model->data(model->index(1, 0), MemTableModel::RecNoRole).toInt(), 2);
}

TEST_F(ModelFixture, BulkChangesResetTheModelOnceWhenDisplayUpdatesResume)
{
    resets = 0;
    table.disableControls();
    // Entity 2 sorts after entity 1, so the 50 new rows land below the first three and view row 1
    // is still account 200.
    for (int i = 0; i < 50; ++i)
        addRow(table, {{"ENTIDADE", "2"}, {"CONTACONTABIL", std::to_string(i)}});
    table.first();
    EXPECT_EQ(resets, 0);
    // The table already has 53 rows, but the model must go on reporting 3 until it announces the
    // reset, or a view would hold a count that no signal explained.
    EXPECT_EQ(model->rowCount(), 3);
    table.enableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model->rowCount(), 53);

    // Outside a bulk step an edit repaints its row only.
    table.moveToView(1);
    // NOME_CONPLA is not part of the index, so posting leaves the row in its place and a repaint
    // is enough.
    table.edit();
    table.setValue("NOME_CONPLA", "novo");
    table.post();
    EXPECT_EQ(resets, 1);
    // The list was never cleared, so this also proves that the bulk step sent no single-row
    // changes.
    EXPECT_EQ(changedRows, std::vector<int>{1});
    EXPECT_EQ(cell(1, 1), "novo");
}

TEST_F(ModelFixture, CurrentRowFollowsTheViewAndTheTable)
{
    model->setCurrent(2);
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_EQ(table.value("CONTACONTABIL"), "300");
    EXPECT_EQ(table.value("DESCSITUACAO"), "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2");

    // Drops whatever setCurrent caused, so that only the move made by the table itself is
    // compared.
    currentRows.clear();
    table.first();
    EXPECT_EQ(currentRows, std::vector<int>{0});
    model->setCurrent(7); // outside the rows: ignored
    EXPECT_EQ(table.recNo(), 1);

    // A table that goes away (closed, or loaded anew) leaves an empty grid.
    table.close();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(ModelFixture, AmountsShownTheBrazilianWayWhileTheTableKeepsTheFilesText)
{
    // A second model on the same table, beside the fixture's own. The last value, true, marks a
    // column as an amount; the account column leaves it out.
    MemTableModel amounts(table,
                          {{"CONTACONTABIL", QStringLiteral("CONTACONTABIL")},
                           {"SALDOINICIAL1", QStringLiteral("SALDOINICIAL1"), 121, true},
                           {"DEBITO2", QStringLiteral("DEBITO2"), 0, true}});
    table.moveToView(0);
    table.edit();
    // This field is part of the index: as text "111110100" still sorts before "200", so the row
    // stays at position 0, where the lambda below reads it.
    table.setValue("CONTACONTABIL", "111110100");
    table.setValue("SALDOINICIAL1", "2512400.35");
    table.setValue("DEBITO2", "18.300,00");
    table.post();
    auto at = [&](int column, int role) { return amounts.data(amounts.index(0, column), role); };
    EXPECT_EQ(at(0, Qt::DisplayRole).toString(), "111110100"); // an account code is no amount
    EXPECT_EQ(at(1, Qt::DisplayRole).toString(), "2.512.400,35");
    EXPECT_EQ(at(1, MemTableModel::StoredTextRole).toString(), "2512400.35");
    EXPECT_EQ(at(2, Qt::DisplayRole).toString(), "18.300,00"); // not a plain decimal: as written
    // The formatting is applied when a cell is read and never written back to the table.
    EXPECT_EQ(table.value("SALDOINICIAL1"), "2512400.35");
    EXPECT_EQ(at(1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(at(0, Qt::TextAlignmentRole).isValid());

    EXPECT_EQ(amounts.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Saldo inicial (1)"));
    EXPECT_EQ(amounts.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("SALDOINICIAL1"));
    EXPECT_EQ(amounts.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Conta contábil"));
}
