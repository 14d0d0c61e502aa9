#pragma once
// A running sum of money amounts, exact: whole units of 10^-scale in a 64-bit
// integer whose scale grows to the largest number of decimals added. A sum
// that would leave the 64-bit range is marked as overflowing, never wrapped.
#include "comparison/DecimalAmount.h"
#include <cstdint>
#include <string>

namespace vx {

class ExactSum {
public:
    int64_t units = 0;
    int scale = 0;
    bool overflow = false;

    // Adds `sign` (+1 or -1) times the amount; false (and `overflow` set) when
    // the sum no longer fits.
    bool add(const DecimalAmount& amount, int sign);
    // This sum minus `other`, at the larger of the two scales.
    ExactSum minus(const ExactSum& other) const;
    bool equals(const ExactSum& other) const;
    // Decimal text with a dot and at least `minScale` decimals: "-1234.50".
    std::string text(int minScale) const;

private:
    // This sum at a larger scale; false when it would not fit.
    bool rescaleTo(int newScale);
};

} // namespace vx
