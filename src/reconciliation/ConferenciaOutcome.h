#pragma once
// What the check of a ledger file against its current-account file found,
// without a screen: one line per entity and ledger account with
// current-account records (the ledger's four figures, the sums of its
// current accounts, their differences and what is wrong), and the verdict
// the window and the command line tell. Amounts are decimal texts with a dot,
// both sides of a figure with the same number of decimals.
#include "reconciliation/AccountFigures.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class ConferenciaOutcome {
public:
    // What is told once the check ran: the current-account file has no
    // record (nothing to check), some account needs attention, or all agree.
    enum class Verdict { NothingToCheck, Inconsistent, Agree };

    // One figure of one account (a side that could not be read is "").
    struct Figure {
        std::string ledger; // "" too when the ledger has no row for the account
        std::string sums;
        // Ledger minus sums; none when a side is missing or could not be read.
        std::optional<std::string> difference;
        bool differs = false; // both sides read and not equal
    };

    struct Account {
        std::optional<int64_t> entity; // none when the records name none
        std::string account;           // as the files write it
        int currentAccounts = 0;       // current-account records summed
        bool inLedger = false;         // the ledger file has a row for it
        Figure figures[AccountFigures::Count];
        std::string problems; // what is wrong, "" when ledger and sums agree
        bool needsAttention() const { return !problems.empty(); }
    };

    // In the order of entity (none first) and account.
    std::vector<Account> accounts;
    long long currentRecords = 0;

    int needingAttention() const;
    Verdict verdict() const;
};

} // namespace vx
