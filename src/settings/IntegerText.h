#pragma once
// Strict conversion of a text to an integer, for the working year and the
// numbered path codes. A text that is not a whole number raises
// ConversionError with the message "'<text>' não é um número inteiro válido".
#include <QString>

namespace vx {

class IntegerText {
public:
    // Accepts leading blanks, an optional sign and decimal digits, nothing else.
    static int toInt(const QString& text);
    // As toInt, but answers false instead of raising.
    static bool tryToInt(const QString& text, int& value);
};

} // namespace vx
