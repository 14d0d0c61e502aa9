/*
 * Works out whether each file's balances in a comparison row add up, and words the result in
 * Portuguese. The constructor and resolve() look up the table's column indexes; text() asks
 * fileStatus() about both files, which reads the cells and hands them to the static check().
 * Statuses are computed anew on each call, so only the column indexes can go stale, and resolve()
 * must run after the table's fields change.
 */
#include "comparison/BalanceClosing.h"
#include "comparison/DecimalAmount.h"
#include "memtable/MemTable.h"

#include <QStringList>
#include <algorithm>
#include <string>

namespace vx {

namespace {

BalanceClosing::Status amountStatus(const DecimalAmount& a)
{
    return a.status == DecimalAmount::Status::TooLarge ? BalanceClosing::Status::TooLarge
                                                       : BalanceClosing::Status::NotNumeric;
}

} // namespace

int BalanceClosing::natureSign(std::string_view nature)
{
    if (nature == "D")
        return 1;
    if (nature == "C")
        return -1;
    return 0;
}

BalanceClosing::Status BalanceClosing::check(const Values& v)
{
    if (v.natInicial.empty() && v.saldoInicial.empty() && v.debito.empty() && v.credito.empty() && v.saldoFinal.empty()
        && v.natFinal.empty())
        return Status::Absent;

    DecimalAmount amounts[4] = {DecimalAmount::parse(v.saldoInicial), DecimalAmount::parse(v.debito),
                                DecimalAmount::parse(v.credito), DecimalAmount::parse(v.saldoFinal)};
    for (const DecimalAmount& a : amounts) {
        // The first amount that cannot be read decides the status, in the order initial, debit,
        // credit, final.
        if (!a.ok())
            return amountStatus(a);
    }
    // Units can be added only at one scale, so all amounts take the largest one: 10.5 and 3.25
    // become 1050 and 325 at scale 2. Rescaling can itself fail, hence the second ok() test.
    int scale = 0;
    for (const DecimalAmount& a : amounts)
        scale = std::max(scale, a.scale);
    for (DecimalAmount& a : amounts) {
        a = a.rescaled(scale);
        if (!a.ok())
            return amountStatus(a);
    }
    const DecimalAmount& initial = amounts[0];
    const DecimalAmount& debit = amounts[1];
    const DecimalAmount& credit = amounts[2];
    const DecimalAmount& final = amounts[3];

    // A zero balance needs no nature; any other needs D or C.
    int initialSign = natureSign(v.natInicial);
    int finalSign = natureSign(v.natFinal);
    // A sign of 0 is harmless on a zero balance, since it multiplies zero; on any other it would
    // drop the amount from the sum.
    if ((initialSign == 0 && !initial.isZero()) || (finalSign == 0 && !final.isZero()))
        return Status::BadNature;

    // Each amount has at most 17 digits, so these sums stay far inside 64 bits.
    const int64_t expected = initialSign * initial.units + debit.units - credit.units;
    // Initial 100 D, debits 30 and credits 150 give 100 + 30 - 150 = -20, which closes with a
    // final balance of 20 C.
    const int64_t actual = finalSign * final.units;
    return expected == actual ? Status::Closes : Status::DoesNotClose;
}

BalanceClosing::BalanceClosing(const MemTable& table)
    : table_(table)
{
    // resolve() compares the new indexes with the old ones, so these need a defined value first.
    for (Columns& c : slots_)
        c.fill(-1);
    resolve();
}

bool BalanceClosing::resolve()
{
    bool changed = false;
    for (int slot = 1; slot <= 2; ++slot) {
        Columns& c = slots_[slot - 1];
        const Columns before = c;
        for (const ValueColumn& column : ValueColumns::all())
            c[column.id] = table_.fieldIndex(ValueColumns::field(column, slot));
        changed = changed || before != c;
    }
    return changed;
}

BalanceClosing::Status BalanceClosing::fileStatus(int viewIndex, int slot) const
{
    if (slot < 1 || slot > 2)
        return Status::Absent;
    const Columns& c = slots_[slot - 1];
    // A field beyond the table's is not read (the table changed and resolve() has not run yet).
    const int fields = table_.fieldCount();
    auto value = [&](int field) {
        // A column the table lacks reads as empty; with all six lacking, check() answers Absent.
        return field < 0 || field >= fields ? std::string_view() : table_.valueAt(viewIndex, field);
    };
    using V = ValueColumn;
    return check({value(c[V::NatInicial]), value(c[V::SaldoInicial]), value(c[V::Debito]), value(c[V::Credito]),
                  value(c[V::SaldoFinal]), value(c[V::NatFinal])});
}

QString BalanceClosing::reason(Status s)
{
    switch (s) {
    case Status::NotNumeric: return QStringLiteral("valor não numérico");
    case Status::BadNature: return QStringLiteral("natureza inválida");
    case Status::TooLarge: return QStringLiteral("valor grande demais");
    default: return {};
    }
}

QString BalanceClosing::text(int viewIndex) const
{
    const Status first = fileStatus(viewIndex, 1);
    const Status second = fileStatus(viewIndex, 2);
    auto needsAttention = [](Status s) { return s != Status::Absent && s != Status::Closes; };
    auto describe = [](const QString& files, Status s) {
        QString why = reason(s);
        return why.isEmpty() ? files : files + QStringLiteral(": ") + why;
    };
    const bool bad1 = needsAttention(first);
    const bool bad2 = needsAttention(second);
    // Files are joined only when their statuses match; otherwise each keeps its own reason, as in
    // "1; 2: natureza inválida".
    if (bad1 && bad2 && first == second)
        return describe(QStringLiteral("1 e 2"), first);
    QStringList parts;
    if (bad1)
        parts << describe(QStringLiteral("1"), first);
    if (bad2)
        parts << describe(QStringLiteral("2"), second);
    return parts.join(QStringLiteral("; "));
}

} // namespace vx
