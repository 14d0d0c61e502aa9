#pragma once
// A money amount read from its text exactly: whole units of 10^-scale in a
// 64-bit integer, never a binary floating-point number, so that sums and
// equality are exact. AUDESP files write "1234.56"; "1234,56" is read too.
// Anything else (blanks, thousands separators, letters, an empty text) is not
// a number and is never guessed.
#include <cstdint>
#include <string_view>

namespace vx {

class DecimalAmount {
public:
    enum class Status { Ok, NotNumeric, TooLarge };

    Status status = Status::NotNumeric;
    int64_t units = 0; // the value times 10^scale
    int scale = 0;     // digits after the decimal separator

    // Optional "-", digits, and optionally "." or "," followed by digits.
    static DecimalAmount parse(std::string_view text);

    bool ok() const { return status == Status::Ok; }
    bool isZero() const { return units == 0; }
    // The value at a larger scale; TooLarge when it would not fit in 17 digits
    // (room left for adding a few amounts without overflow).
    DecimalAmount rescaled(int newScale) const;

    // Most digits an amount may hold, integer and decimal digits together.
    static constexpr int maxDigits = 17;
};

} // namespace vx
