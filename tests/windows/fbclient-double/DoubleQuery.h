#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the queries the double
// answers, which are the program's own:
//   SELECT * FROM CADCLI | LOGO | CONPLA_TCE
//   SELECT * FROM CONPLA_TCE WHERE BALCO = ?
//   SELECT BALCO, "TITCO", "TIPO" FROM CONPLA_TCE (columns named, quoted or
//     not, or CAST(NULL AS VARCHAR(1)))
//   the look at a table's keys in RDB$RELATION_CONSTRAINTS (FbConnection)
//   the look at the chart's columns in RDB$RELATION_FIELDS (ChartRead)
// Anything else is refused with a Dynamic SQL Error that names the query.
#include "DoubleColumns.h"
#include <optional>

namespace fbdouble {

class DoubleQuery {
public:
    // Recognises the query (its text in WIN1252, as the program sends it).
    explicit DoubleQuery(const std::string& sql);

    bool known() const { return known_; }
    const std::string& text() const { return text_; }
    // isc_info_sql_stmt_select, or the kind of a statement that writes.
    unsigned statementType() const { return type_; }
    // What its parameters and its result columns look like.
    const std::vector<DoubleColumn>& parameters() const { return parameters_; }
    const std::vector<DoubleColumn>& columns() const { return columns_; }
    // Its rows for these parameter values (texts as sent, WIN1252).
    std::vector<DoubleRow> rows(const std::vector<DoubleValue>& params) const;

private:
    enum class Kind { Table, Keys, ChartColumns };
    bool recognise(const std::string& normal);

    std::string text_;
    bool known_ = false;
    unsigned type_ = 0;
    Kind kind_ = Kind::Table;
    std::string table_;
    // For each result column, the table's column it shows (nullopt: NULL).
    std::vector<std::optional<size_t>> shown_;
    std::optional<size_t> filter_; // WHERE <column> = ?
    std::vector<DoubleColumn> parameters_;
    std::vector<DoubleColumn> columns_;
};

} // namespace fbdouble
