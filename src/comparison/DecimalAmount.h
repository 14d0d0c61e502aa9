#pragma once
// A money amount read from its text exactly: whole units of 10^-scale in a
// 64-bit integer, never a binary floating-point number, so that sums and
// equality are exact. Every form the schema's decimal type accepts is read
// ("1234.56", "+1234.56", "1234.", ".5", blanks around the number); "1234,56"
// is read too. Anything else (blanks inside, thousands separators, letters,
// exponents, an empty text) is not a number and is never guessed.
#include <cstdint>
#include <string_view>

namespace vx {

class DecimalAmount {
public:
    enum class Status { Ok, NotNumeric, TooLarge };

    Status status = Status::NotNumeric;
    int64_t units = 0; // the value times 10^scale
    int scale = 0;     // digits after the decimal separator

    // Optional blanks, optional "+" or "-", digits with optionally "." or ","
    // and more digits (at least one digit in all), optional blanks.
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
