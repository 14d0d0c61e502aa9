#pragma once
// The result table of "Conferência Balancete x Conta Corrente" (CdsCompara):
// one row per line of a ConferenciaOutcome, the ledger's four figures in the
// columns with suffix 1, the sums in those with suffix 2, the differences in
// DIF..., what is wrong in DESCSITUACAO and "DF" in SITUACAO on every row
// that needs attention, as in the comparison windows.
#include "memtable/MemTable.h"
#include "reconciliation/ConferenciaOutcome.h"
#include <functional>
#include <string>
#include <vector>

namespace vx {

class ConferenciaTable {
public:
    // Fields of the result table, and its order.
    static std::vector<FieldDef> fields();
    static const char* order() { return "ENTIDADE;CONTACONTABIL"; }

    // The account's name in the chart of accounts ("" when unknown).
    using NameLookup = std::function<std::string(const std::string& account)>;
    // Re-creates `table` with the rows of `outcome`.
    static void fill(MemTable& table, const ConferenciaOutcome& outcome, const NameLookup& names);
};

} // namespace vx
