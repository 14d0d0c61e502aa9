/*
 * Works out the count and the verdict from the accounts at each call, so neither can go stale when
 * the list changes.
 */
#include "reconciliation/ConferenciaOutcome.h"
#include <algorithm>

namespace vx {

int ConferenciaOutcome::needingAttention() const
{
    return int(std::count_if(accounts.begin(), accounts.end(), [](const Account& a) { return a.needsAttention(); }));
}

ConferenciaOutcome::Verdict ConferenciaOutcome::verdict() const
{
    // Tested first, since an empty list of accounts would otherwise come out as Agree.
    if (currentRecords == 0)
        return Verdict::NothingToCheck;
    const bool any = std::any_of(accounts.begin(), accounts.end(), [](const Account& a) { return a.needsAttention(); });
    return any ? Verdict::Inconsistent : Verdict::Agree;
}

} // namespace vx
