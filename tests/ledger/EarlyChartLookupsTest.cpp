// The chart lookups that run while a file is read: one per key the merge
// will append, the answer the merge would get, and nothing at all when the
// merge would not append (or the database is not open yet).
#include "../firebird/InstalledTest.h"
#include "data/TDM.h"
#include "ledger/EarlyChartLookups.h"
#include "memtable/MemTable.h"
#include <chrono>
#include <thread>

using namespace vx;

namespace {

class EarlyChartLookupsTest : public test::InstalledTest {
protected:
    MemTable arq{"CdsArq1"};
    MemTable cmp{"CdsCompara"};

    void SetUp() override
    {
        test::InstalledTest::SetUp();
        for (MemTable* t : {&arq, &cmp}) {
            t->setFieldDefs({{"ENTIDADE", FieldType::String, 10}, {"CONTA", FieldType::String, 30}});
            t->createDataSet();
        }
    }
    void add(MemTable& t, const char* entidade, const char* conta)
    {
        t.append();
        t.setValue(0, entidade);
        t.setValue(1, conta);
        t.post();
    }
    // Waits (a few seconds at most) until the rows read so far are answered.
    static void settle(EarlyChartLookups& early, size_t answers)
    {
        for (int i = 0; i < 500 && early.answeredCount() < answers; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};

TEST_F(EarlyChartLookupsTest, AnswersEachNewKeyOnceWithTheMergesCode)
{
    TDM dm;
    dm.openConnection();
    // The code is cut as the comparison table would store it (9 characters).
    EarlyChartLookups early(arq, cmp, {"ENTIDADE", "CONTA"}, "CONTA", 9);
    early.start(2); // one other thread, whatever the machine
    add(arq, "1", "111110200");
    add(arq, "1", "999999999");
    add(arq, "2", "622110000XYZ");
    add(arq, "1", "111110200"); // the file repeats a key: one query
    settle(early, 3);
    EXPECT_EQ(early.answeredCount(), 3u);
    early.finish();
    add(arq, "3", "111110200"); // read after the merge began: left to the merge

    const std::optional<ConplaRow> bank = early.take({"1", "111110200"}, "111110200");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->TITCO, "Bancos Conta Movimento – Recursos Próprios");
    EXPECT_FALSE(early.take({"1", "111110200"}, "111110200")) << "an answer is handed out once";
    const std::optional<ConplaRow> missing = early.take({"1", "999999999"}, "999999999");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->found);
    EXPECT_FALSE(early.take({"2", "622110000XYZ"}, "622110000XYZ")) << "another code than was looked up";
    EXPECT_EQ(early.take({"2", "622110000XYZ"}, "622110000")->TITCO, "Crédito Disponível");
    EXPECT_FALSE(early.take({"3", "111110200"}, "111110200"));
}

TEST_F(EarlyChartLookupsTest, NothingRunsWhenTheMergeWouldNotAppendOrTheDatabaseIsClosed)
{
    enum class Case { ComparisonHasRows, DatabaseNotOpen, FieldMissing };
    for (const Case c : {Case::ComparisonHasRows, Case::DatabaseNotOpen, Case::FieldMissing}) {
        SCOPED_TRACE(static_cast<int>(c));
        arq.emptyDataSet();
        cmp.emptyDataSet();
        TDM dm;
        if (c != Case::DatabaseNotOpen)
            dm.openConnection();
        if (c == Case::ComparisonHasRows)
            add(cmp, "1", "111110200");
        EarlyChartLookups early(arq, cmp, {"ENTIDADE", "CONTA"}, c == Case::FieldMissing ? "NOPE" : "CONTA", 0);
        early.start(2);
        add(arq, "1", "622110000");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(early.answeredCount(), 0u);
        early.finish();
        EXPECT_FALSE(early.take({"1", "622110000"}, "622110000"));
        EXPECT_EQ(dm.connected(), c != Case::DatabaseNotOpen) << "the reading never opens the database";
    }
}

} // namespace
