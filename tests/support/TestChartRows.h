#pragma once
// The chart of accounts scripts/make-database.sh gives the test database, as
// plain rows: the in-memory chart of the engine's tests and the Windows
// build's client double answer from the same rows.
#include <string>
#include <vector>

namespace vx::test {

struct TestChartRow {
    std::string code;     // BALCO
    std::string name;     // TITCO
    std::string type;     // TIPO: "A" analytic, "S" synthetic
    std::string nature;   // D_C
    std::string group;    // GRUPO
    std::string specific; // ESPECIFIC ("" when none)
};

// In the database's order, each code once.
std::vector<TestChartRow> testChartRows();

} // namespace vx::test
