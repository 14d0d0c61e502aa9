#pragma once
// TEST DOUBLE of the Firebird client (never shipped): Firebird's encoding of
// dates (days since 17 November 1858) and times (ten-thousandths of a second
// since midnight).
#include <firebird/Interface.h>
#include <string>

namespace fbdouble {

ISC_DATE encodeDate(unsigned year, unsigned month, unsigned day);
void decodeDate(ISC_DATE date, unsigned* year, unsigned* month, unsigned* day);
ISC_TIME encodeTime(unsigned hours, unsigned minutes, unsigned seconds, unsigned fractions);
void decodeTime(ISC_TIME time, unsigned* hours, unsigned* minutes, unsigned* seconds, unsigned* fractions);
// "YYYY-MM-DD[ HH:MM:SS]" as the two parts of a timestamp.
ISC_TIMESTAMP timestampOf(const std::string& text);

} // namespace fbdouble
