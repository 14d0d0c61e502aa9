// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleDates.h"
#include <cstdio>

namespace fbdouble {

// Counts from March, so that a leap day is the last day of its year and the month lengths follow
// one formula. For 1858-11-17, m is 8, c is 18 and ya is 58: 657436 + 21184 + 245 + 17 + 1721119 -
// 2400001 = 0.
ISC_DATE encodeDate(unsigned year, unsigned month, unsigned day)
{
    long y = long(year);
    long m = long(month);
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    const long c = y / 100;
    const long ya = y - 100 * c;
    return ISC_DATE((146097LL * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + long(day) + 1721119 - 2400001);
}

// Undoes encodeDate: century, year in the century, day in the March-based year, then month and
// day. Date 0 gives century 18, year 58, day 262 and m 8, hence 17 November 1858. Null outputs are
// skipped.
void decodeDate(ISC_DATE date, unsigned* year, unsigned* month, unsigned* day)
{
    long long nday = date + 2400001 - 1721119;
    const long long century = (4 * nday - 1) / 146097;
    nday = 4 * nday - 1 - 146097 * century;
    long long d = nday / 4;
    nday = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * nday;
    d = (d + 4) / 4;
    long long m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    long long y = 100 * century + nday;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    if (year)
        *year = unsigned(y);
    if (month)
        *month = unsigned(m);
    if (day)
        *day = unsigned(d);
}

// No range is checked. 12:30:00 gives 45000 seconds, stored as 450000000.
ISC_TIME encodeTime(unsigned hours, unsigned minutes, unsigned seconds, unsigned fractions)
{
    return ISC_TIME(((hours * 60u + minutes) * 60u + seconds) * 10000u + fractions);
}

void decodeTime(ISC_TIME time, unsigned* hours, unsigned* minutes, unsigned* seconds, unsigned* fractions)
{
    if (hours)
        *hours = time / (3600u * 10000u);
    if (minutes)
        *minutes = time / (60u * 10000u) % 60u;
    if (seconds)
        *seconds = time / 10000u % 60u;
    if (fractions)
        *fractions = time % 10000u;
}

ISC_TIMESTAMP timestampOf(const std::string& text)
{
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Parts the text lacks keep their 0, so a date alone means midnight.
    std::sscanf(text.c_str(), "%u-%u-%u %u:%u:%u", &y, &mo, &d, &h, &mi, &s);
    ISC_TIMESTAMP ts;
    ts.timestamp_date = encodeDate(y, mo, d);
    ts.timestamp_time = encodeTime(h, mi, s, 0);
    return ts;
}

} // namespace fbdouble
