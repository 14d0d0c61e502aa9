/*
 * Adds and subtracts decimal amounts as scaled 64-bit integers, bringing both sides to the larger
 * scale first. Each multiplication and addition is checked before it is done, and a failure sets
 * the overflow flag, after which add refuses every further amount.
 */
#include "reconciliation/ExactSum.h"
#include <limits>

namespace vx {

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

bool addChecked(int64_t a, int64_t b, int64_t& out)
{
    // Tested before adding, because signed overflow is undefined behaviour in C++.
    if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b))
        return false;
    out = a + b;
    return true;
}

bool timesTen(int64_t& v)
{
    if (v > kMax / 10 || v < kMin / 10)
        return false;
    v *= 10;
    return true;
}
} // namespace

bool ExactSum::rescaleTo(int newScale)
{
    // Only ever raises the scale; a smaller newScale changes nothing and succeeds. Units and scale
    // move together, so the value stays the same even if a later step fails.
    for (; scale < newScale; ++scale) {
        if (!timesTen(units)) {
            overflow = true;
            return false;
        }
    }
    return true;
}

bool ExactSum::add(const DecimalAmount& amount, int sign)
{
    if (overflow || !amount.ok())
        return false;
    if (!rescaleTo(amount.scale))
        return false;
    int64_t value = amount.units;
    // Adding 0.25 to 12.5 turns the sum's 125 into 1250 by rescaling it; adding 12.5 to 0.25
    // scales the amount here instead.
    for (int s = amount.scale; s < scale; ++s) {
        if (!timesTen(value)) {
            overflow = true;
            return false;
        }
    }
    if (!addChecked(units, sign < 0 ? -value : value, units)) {
        overflow = true;
        return false;
    }
    return true;
}

ExactSum ExactSum::minus(const ExactSum& other) const
{
    ExactSum a = *this;
    ExactSum b = other;
    a.overflow = a.overflow || b.overflow;
    const int s = scale > other.scale ? scale : other.scale;
    // The lowest 64-bit value is ruled out before b.units is negated, since its negation does not
    // fit.
    if (!a.rescaleTo(s) || !b.rescaleTo(s) || b.units == kMin || !addChecked(a.units, -b.units, a.units))
        a.overflow = true;
    return a;
}

bool ExactSum::equals(const ExactSum& other) const
{
    const ExactSum d = minus(other);
    // An overflowing difference counts as not equal. Scales do not matter: 1.5 and 1.50 are equal.
    return !d.overflow && d.units == 0;
}

std::string ExactSum::text(int minScale) const
{
    ExactSum v = *this;
    if (!v.rescaleTo(minScale))
        return {};
    const bool negative = v.units < 0;
    // The magnitude as unsigned: the most negative value has no positive twin.
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(v.units) : uint64_t(v.units);
    std::string digits = std::to_string(magnitude);
    // Pads so that a digit stands before the dot: -5 units at scale 2 become "005", then "0.05",
    // and finally "-0.05".
    if (int(digits.size()) <= v.scale)
        digits.insert(0, std::size_t(v.scale + 1 - int(digits.size())), '0');
    if (v.scale > 0)
        digits.insert(digits.size() - std::size_t(v.scale), 1, '.');
    return negative ? "-" + digits : digits;
}

} // namespace vx
