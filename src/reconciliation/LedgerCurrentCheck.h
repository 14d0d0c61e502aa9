#pragma once
// The check of a month's ledger file against its current-account file, as the
// court makes it before accepting the pair: for every entity and ledger
// account that has current-account records, the sums over its current
// accounts of the initial balance, debits, credits and final balance must
// equal the ledger's row. Only one set of sums per ledger account is kept,
// never a row per current account, so each file is read once, record by
// record.
//
// Each result row holds the ledger's four figures (columns with suffix 1),
// the four sums (suffix 2), the differences (ledger minus sums) and, in
// DESCSITUACAO, what is wrong; SITUACAO is "DF" on every row that needs
// attention, as in the comparison windows.
#include "comparison/BalanceClosing.h"
#include "memtable/MemTable.h"
#include "reconciliation/AccountFigures.h"
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

class LedgerCurrentCheck {
public:
    // One current-account record: its entity, its ledger account, its values.
    void addCurrent(std::string_view entity, std::string_view account, const BalanceClosing::Values& v);
    // One ledger record; only accounts that have current-account records are
    // kept (the current-account file is read first).
    void addLedger(std::string_view entity, std::string_view account, const BalanceClosing::Values& v);

    // Current-account records added so far.
    long long currentRecords() const { return currentRecords_; }

    // Fields of the result table, and its order.
    static std::vector<FieldDef> resultFields();
    static const char* resultOrder() { return "ENTIDADE;CONTACONTABIL"; }

    // The account's name in the chart of accounts ("" when unknown).
    using NameLookup = std::function<std::string(const std::string& account)>;
    // Re-creates `table` with the result rows, one per entity and ledger
    // account with current-account records. Returns how many rows need
    // attention.
    int fill(MemTable& table, const NameLookup& names) const;

    // What is wrong with one account ("" when ledger and sums agree).
    struct Entry {
        AccountFigures sums;
        AccountFigures ledger;
        int ledgerRows = 0;
    };
    static std::string problems(const std::string& account, const Entry& e);

private:
    // Entity as a whole number (INT64_MIN when the record has none), account as written.
    using Key = std::pair<int64_t, std::string>;
    static int64_t entityKey(std::string_view entity);

    std::map<Key, Entry> entries_;
    long long currentRecords_ = 0;
};

} // namespace vx
