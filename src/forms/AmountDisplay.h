#pragma once
// How the grids show an amount: a plain decimal as the files write it
// ("2512400.35", "-12.5", "0.00") is shown as a Brazilian ledger writes it
// ("2.512.400,35", "-12,5", "0,00"), with as many decimals as written, the
// same whatever the process locale; anything else is shown as written. Only
// the showing changes: the table, the comparison, the saved analysis and the
// exports keep the text the files hold.
#include <QString>
#include <string_view>

namespace vx {

class AmountDisplay {
public:
    static QString text(std::string_view stored);
};

} // namespace vx
