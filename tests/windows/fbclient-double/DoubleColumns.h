#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the description of a
// column of the double's fixed tables and results, and one value of it.
#include <cstdint>
#include <string>
#include <vector>

namespace fbdouble {

struct DoubleColumn {
    std::string name;     // the column's name and alias
    std::string relation; // its table ("" for an expression)
    unsigned type = 0;    // SQL_VARYING, SQL_TEXT, ... without the nullable bit
    unsigned length = 0;  // bytes (characters times the character set's width for text)
    int subType = 0;
    int scale = 0;
    unsigned charSet = 0;
    bool nullable = true;
};

// A value as the row holds it: text (in the column's character set, WIN1252
// for the tables), a whole number, a real number; timestamps and dates as
// "YYYY-MM-DD[ HH:MM:SS]" text, blobs as their bytes.
struct DoubleValue {
    bool null = true;
    std::string text;
    std::int64_t integer = 0;
    double real = 0.0;

    static DoubleValue ofText(std::string t)
    {
        DoubleValue v;
        v.null = false;
        v.text = std::move(t);
        return v;
    }
    static DoubleValue ofInteger(std::int64_t n)
    {
        DoubleValue v;
        v.null = false;
        v.integer = n;
        return v;
    }
    static DoubleValue ofReal(double d)
    {
        DoubleValue v;
        v.null = false;
        v.real = d;
        return v;
    }
};

using DoubleRow = std::vector<DoubleValue>;

// What a query gives: its columns and its rows.
struct DoubleResult {
    std::vector<DoubleColumn> columns;
    std::vector<DoubleRow> rows;
};

// Column makers for the tables' types, in WIN1252 (character set 53).
DoubleColumn varcharColumn(const std::string& relation, const std::string& name, unsigned chars);
DoubleColumn charColumn(const std::string& relation, const std::string& name, unsigned chars);

} // namespace fbdouble
