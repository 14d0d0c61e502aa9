// The chart lookups that run while a file is checked and read: one per
// record shown, by the code the merge will look up, each answer handed out
// once, and nothing at all when the merge would not append (or the database
// is not open yet).
#include "../firebird/InstalledTest.h"
#include "data/TDM.h"
#include "ledger/EarlyChartLookups.h"
#include "memtable/MemTable.h"
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

using namespace vx;

namespace {

std::unique_ptr<XmlNode> element(const std::string& name, const std::string& text = {})
{
    auto node = std::make_unique<XmlNode>();
    node->type = XmlNode::Type::Element;
    node->name = name;
    if (!text.empty()) {
        auto t = std::make_unique<XmlNode>();
        t->type = XmlNode::Type::Text;
        t->text = text;
        node->children.push_back(std::move(t));
    }
    return node;
}

// A record as the read-ahead shows it: an entity and an account code.
std::unique_ptr<XmlNode> record(const std::string& entidade, const std::string& conta,
                                const std::string& codeName = "ContaContabil")
{
    auto r = element("CONTA");
    r->children.push_back(element("Entidade", entidade));
    r->children.push_back(element(codeName, conta));
    return r;
}

class EarlyChartLookupsTest : public test::InstalledTest {
protected:
    MemTable cmp{"CdsCompara"};

    void SetUp() override
    {
        test::InstalledTest::SetUp();
        cmp.setFieldDefs({{"ENTIDADE", FieldType::String, 10}, {"CONTA", FieldType::String, 30}});
        cmp.createDataSet();
    }
    // Waits (a few seconds at most) until the records shown so far are answered.
    static void settle(const EarlyChartLookups& early, size_t answers)
    {
        for (int i = 0; i < 500 && early.answeredCount() < answers; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};

TEST(EarlyChartLookupsCode, IsTheLastCodeElementsTextCutToTheMergesWidth)
{
    auto nested = element("MovimentoMensal");
    nested->children.push_back(record("1", "111110200"));
    nested->children.push_back(element("CONTACONTABIL", "622110000"));
    struct Case {
        std::unique_ptr<XmlNode> node;
        int width;
        std::optional<std::string> code;
    };
    Case cases[] = {
        {record("1", "111110200"), 0, "111110200"},
        {record("1", "622110000XYZ"), 9, "622110000"},
        {record("1", "Conta de Âmbito"), 10, "Conta de Â"},
        {std::move(nested), 0, "622110000"}, // the last one in document order, at any depth
        {record("1", "111110200", "OutraConta"), 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EarlyChartLookups::recordCode(*c.node, c.width), c.code) << c.node->name;
}

TEST_F(EarlyChartLookupsTest, AnswersEachRecordOnceByTheMergesCode)
{
    TDM dm;
    dm.openConnection();
    // The code is cut as the comparison table would store it (9 characters).
    EarlyChartLookups early(cmp, 9);
    early.start(2); // one other thread, whatever the machine
    const XmlDocument::SubtreeObserver seen = early.recordObserver();
    ASSERT_TRUE(seen);
    seen(*record("1", "111110200"));
    seen(*record("1", "999999999"));
    seen(*record("2", "622110000XYZ"));
    seen(*record("2", "111110200")); // another entity, same account: its own query
    settle(early, 4);
    EXPECT_EQ(early.answeredCount(), 4u);
    early.finish();
    seen(*record("3", "111110200")); // shown after the merge began: left to the merge

    for (int i = 0; i < 2; ++i) {
        const std::optional<std::uint32_t> bank = early.take("111110200");
        ASSERT_TRUE(bank) << i;
        EXPECT_EQ(early.answer(*bank).TITCO, "Bancos Conta Movimento – Recursos Próprios");
    }
    EXPECT_FALSE(early.take("111110200")) << "an answer is handed out once";
    const std::optional<std::uint32_t> missing = early.take("999999999");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(early.answer(*missing).found);
    EXPECT_FALSE(early.take("622110000XYZ")) << "another code than was looked up";
    const std::optional<std::uint32_t> credit = early.take("622110000");
    ASSERT_TRUE(credit);
    EXPECT_EQ(early.answer(*credit).TITCO, "Crédito Disponível");
    EXPECT_FALSE(early.take("622110000"));
}

TEST_F(EarlyChartLookupsTest, NothingRunsWhenTheMergeWouldNotAppendOrTheDatabaseIsClosed)
{
    enum class Case { ComparisonHasRows, DatabaseNotOpen, ComparisonClosed };
    for (const Case c : {Case::ComparisonHasRows, Case::DatabaseNotOpen, Case::ComparisonClosed}) {
        SCOPED_TRACE(static_cast<int>(c));
        cmp.close();
        cmp.createDataSet();
        TDM dm;
        if (c != Case::DatabaseNotOpen)
            dm.openConnection();
        if (c == Case::ComparisonHasRows) {
            cmp.append();
            cmp.setValue(0, "1");
            cmp.post();
        }
        if (c == Case::ComparisonClosed)
            cmp.close();
        EarlyChartLookups early(cmp, 0);
        early.start(2);
        EXPECT_FALSE(early.recordObserver()) << "no record is noted";
        early.finish();
        EXPECT_FALSE(early.take("622110000"));
        EXPECT_EQ(dm.connected(), c != Case::DatabaseNotOpen) << "nothing here opens the database";
    }
}

TEST_F(EarlyChartLookupsTest, TheObserverOutlivesTheLookupsSafely)
{
    TDM dm;
    dm.openConnection();
    XmlDocument::SubtreeObserver seen;
    {
        EarlyChartLookups early(cmp, 0);
        early.start(2);
        seen = early.recordObserver();
    }
    // The read-ahead's thread may still show a record after the window let go.
    ASSERT_TRUE(seen);
    seen(*record("1", "111110200"));
}

} // namespace
