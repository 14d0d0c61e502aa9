#pragma once
// The check of a month's ledger file against its current-account file, as the
// court makes it before accepting the pair: for every entity and ledger
// account that has current-account records, the sums over its current
// accounts of the initial balance, debits, credits and final balance must
// equal the ledger's row. Only one set of sums per ledger account is kept,
// never a row per current account, so each file is read once, record by
// record. What it found is a ConferenciaOutcome: plain values, no table,
// no screen, no database.
#include "comparison/BalanceClosing.h"
#include "reconciliation/AccountFigures.h"
#include "reconciliation/ConferenciaOutcome.h"
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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

    // One line per entity and ledger account with current-account records.
    ConferenciaOutcome outcome() const;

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
