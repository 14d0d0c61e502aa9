/*
 * Parses the four texts of a record and adds each to its own exact sum, with the balances signed
 * by their nature. A column that fails once stays invalid for all later records, while the other
 * columns go on; the three reason flags tell why.
 */
#include "reconciliation/AccountFigures.h"
#include "comparison/DecimalAmount.h"

namespace vx {

void AccountFigures::add(const BalanceClosing::Values& v)
{
    ++records;
    const std::string_view texts[Count] = {v.saldoInicial, v.debito, v.credito, v.saldoFinal};
    for (int c = 0; c < Count; ++c) {
        if (invalid[c])
            continue;
        const DecimalAmount a = DecimalAmount::parse(texts[c]);
        if (!a.ok()) {
            invalid[c] = true;
            (a.status == DecimalAmount::Status::TooLarge ? tooLarge : notNumeric) = true;
            continue;
        }
        int sign = 1;
        if (c == SaldoInicial || c == SaldoFinal) {
            sign = BalanceClosing::natureSign(c == SaldoInicial ? v.natInicial : v.natFinal);
            // A zero balance without a valid nature passes and is added with sign 1, which changes
            // nothing.
            if (sign == 0 && !a.isZero()) {
                invalid[c] = true;
                badNature = true;
                continue;
            }
        }
        if (!sum[c].add(a, sign < 0 ? -1 : 1)) {
            invalid[c] = true;
            tooLarge = true;
        }
    }
}

std::string AccountFigures::text(int column, int minScale) const
{
    // An invalid column holds only a partial sum, so no text is given for it.
    if (column < 0 || column >= Count || invalid[column])
        return {};
    return sum[column].text(minScale);
}

} // namespace vx
