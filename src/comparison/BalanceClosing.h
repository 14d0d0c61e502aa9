#pragma once
// The closing check of a file's balances in a comparison row: the final
// balance must equal the initial balance plus debits minus credits, the
// natures giving the signs (D positive, C negative). Amounts are read exactly
// (DecimalAmount); a value that is not a number is reported, never guessed.
// The result is computed for display only and never stored in the table, so a
// saved analysis keeps its layout.
#include "comparison/ValueColumns.h"
#include <QString>
#include <array>
#include <string_view>

namespace vx {

class MemTable;

class BalanceClosing {
public:
    enum class Status {
        Absent, // the file does not list the row (its value columns are empty)
        Closes,
        DoesNotClose,
        NotNumeric, // a value is not a number
        BadNature,  // a nature other than D or C on a non-zero amount
        TooLarge,   // an amount with more digits than the check handles
    };

    struct Values {
        std::string_view natInicial, saldoInicial, debito, credito, saldoFinal, natFinal;
    };
    static Status check(const Values& v);
    // +1 for the nature "D", -1 for "C", 0 for anything else.
    static int natureSign(std::string_view nature);

    explicit BalanceClosing(const MemTable& table);
    // Looks the value columns up again (after the table's fields changed);
    // true when any of them moved.
    bool resolve();

    // Status of file `slot` (1 or 2) in the row shown at `viewIndex`.
    Status fileStatus(int viewIndex, int slot) const;
    // Text of the "Fechamento" column: empty when both files close (or are
    // absent); else the files that do not close, "1", "2" or "1 e 2", with
    // the reason when a value could not be read ("1: valor não numérico").
    QString text(int viewIndex) const;
    // Whether the row needs attention (its text is not empty).
    bool failing(int viewIndex) const { return !text(viewIndex).isEmpty(); }

    static QString reason(Status s);

private:
    // A slot's value columns, by ValueColumn::Id; -1 where the table has none.
    using Columns = std::array<int, ValueColumn::Count>;
    const MemTable& table_;
    Columns slots_[2];
};

} // namespace vx
