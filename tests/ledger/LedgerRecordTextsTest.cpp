// A ledger-account row's texts are set one at a time as the reading meets
// them, and lie together in the rows' arena: each must read back as set also
// when the arena's chunk fills in the middle of a row, when a value is set
// again (a repeated element, a row left open across records), and when it is
// set to nothing.
#include "comparison/RecordList.h"
#include "ledger/LedgerRecord.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vx;

namespace {

struct Expected {
    std::string entity, account;
    std::vector<std::string> values;
};

TEST(LedgerRecordTextsTest, TextsReadBackAsSetAcrossChunksAndWhenSetAgain)
{
    // Rows of some 60 bytes: more than a chunk of the arena, so that rows
    // start near its end and move on to the next one while being filled.
    constexpr int count = 40000;
    RecordList<LedgerRecord> rows;
    std::vector<Expected> expected;
    for (int i = 0; i < count; ++i) {
        LedgerRecord& row = rows.append();
        Expected e;
        const std::string n = std::to_string(i);
        row.setConta("1.1.1." + n, rows.texts());
        row.setEntity(i % 9, rows.texts());
        e.entity = std::to_string(i % 9);
        e.account = "1.1.1." + n;
        for (std::size_t id = 0; id < ValueColumn::Count; ++id) {
            row.setValue(id, "first" + n, rows.texts());
            e.values.push_back(id % 2 ? "again" + n + ".00" : "first" + n);
        }
        for (std::size_t id = 1; id < ValueColumn::Count; id += 2)
            row.setValue(id, "again" + n + ".00", rows.texts());
        if (i % 7 == 0) {
            row.setValue(0, "", rows.texts());
            e.values[0].clear();
        }
        expected.push_back(e);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LedgerRecord& row = rows[i];
        ASSERT_EQ(row.entidade(), expected[i].entity) << i;
        ASSERT_EQ(row.conta(), expected[i].account) << i;
        for (std::size_t id = 0; id < ValueColumn::Count; ++id)
            ASSERT_EQ(row.value(id), expected[i].values[id]) << i << " value " << id;
    }
}

} // namespace
