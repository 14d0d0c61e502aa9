// The order a ledger-account file's rows are merged in (and so the order of
// the rows a merge appends, which the saved analysis keeps): entity as a
// number, none first, then account code by code point; records with one key
// keep the order they were read in, also when a large file is sorted in two
// halves.
#include "comparison/RecordList.h"
#include "ledger/LedgerRecord.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vx;

namespace {

struct Read {
    const char* entity; // nullptr: no entity
    const char* account;
};

RecordList<LedgerRecord> rowsOf(const std::vector<Read>& read)
{
    RecordList<LedgerRecord> rows;
    for (std::size_t i = 0; i < read.size(); ++i) {
        LedgerRecord& row = rows.append();
        if (read[i].entity)
            row.setEntity(std::stoi(read[i].entity), rows.texts());
        row.setConta(read[i].account, rows.texts());
        row.setValue(0, std::to_string(i), rows.texts()); // the place it was read at
    }
    return rows;
}

std::vector<std::string> placesOf(const RecordList<LedgerRecord>& rows)
{
    std::vector<std::string> places;
    for (const LedgerRecord& row : rows)
        places.emplace_back(row.value(0));
    return places;
}

TEST(LedgerRowOrderTest, EntityAsANumberThenAccountByCodePoint)
{
    const struct {
        const char* what;
        std::vector<Read> read;
        std::vector<std::string> order; // the places, as sorted
    } cases[] = {
        {"numbers, not digits", {{"10", "1"}, {"2", "1"}, {"-3", "1"}}, {"2", "1", "0"}},
        {"no entity first", {{"1", "1"}, {nullptr, "9"}, {"0", "1"}}, {"1", "2", "0"}},
        {"accounts by code point", {{"1", "b"}, {"1", "é"}, {"1", "B"}, {"1", "10"}, {"1", "9"}}, {"3", "4", "2", "0", "1"}},
        {"one key: read order", {{"1", "5"}, {"1", "4"}, {"1", "5"}, {"1", "5"}}, {"1", "0", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordList<LedgerRecord> rows = rowsOf(c.read);
        rows.sortByKey();
        EXPECT_EQ(placesOf(rows), c.order);
    }
}

TEST(LedgerRowOrderTest, LargeFileKeepsTheReadOrderOfEqualKeys)
{
    // Enough rows for the sort to run in two halves; few keys, each in both.
    constexpr int count = 90000;
    RecordList<LedgerRecord> rows;
    for (int i = 0; i < count; ++i) {
        LedgerRecord& row = rows.append();
        row.setEntity(7 - i % 7, rows.texts());
        row.setConta(std::to_string(i % 5), rows.texts());
        row.setValue(0, std::to_string(i), rows.texts());
    }
    rows.sortByKey();
    ASSERT_EQ(rows.size(), std::size_t(count));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const LedgerRecord& a = rows[i - 1];
        const LedgerRecord& b = rows[i];
        ASSERT_FALSE(LedgerRecord::keyBefore(b, a)) << i;
        if (!LedgerRecord::keyBefore(a, b))
            ASSERT_LT(std::stoi(std::string(a.value(0))), std::stoi(std::string(b.value(0)))) << i;
    }
}

} // namespace
