#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the fixed test data the
// double answers with. It is what scripts/make-database.sh puts in the test
// database of 2024 (same columns, types, rows and texts), so that a
// comparison read through the double comes out as one read from the real
// database: CADCLI (the entity, two rows), LOGO (one small bitmap) and
// CONPLA_TCE (the chart of 429 accounts, keyed by BALCO).
#include "DoubleColumns.h"

namespace fbdouble {

class DoubleTables {
public:
    // The whole table, columns in their order, rows in the order inserted;
    // nullptr when the double has no table of that name.
    static const DoubleResult* table(const std::string& name);
    // The columns of the table's primary key and unique keys, as the
    // program's look at RDB$RELATION_CONSTRAINTS reads them (constraint type,
    // field name, number of fields of its index).
    static DoubleResult keyColumns(const std::string& relation);
    // The chart's columns as the program's look at RDB$RELATION_FIELDS reads
    // them (name, field type, collation, character set), in their order.
    static DoubleResult chartColumns();
};

} // namespace fbdouble
