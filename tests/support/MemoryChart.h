#pragma once
// A chart of accounts held in memory, for the engine's tests: the rows given,
// each code answered as the database's lookup answers it (trailing blanks do
// not count; the first row of a code wins).
#include "comparison/ChartSource.h"
#include <map>
#include <string>
#include <vector>

namespace vx::test {

class MemoryChart : public ChartSource {
public:
    struct Row {
        std::string code, name, type; // BALCO, TITCO, TIPO
    };

    explicit MemoryChart(const std::vector<Row>& rows);
    // The chart scripts/make-database.sh gives the test database.
    static std::vector<Row> testDatabaseRows();

    ConplaRow lookUp(const std::string& code) override;
    std::unique_ptr<ChartAnswers> answersFor(const std::vector<std::string>& codes) override;

    // How many times the merges looked at the chart, and how many single
    // codes were looked up.
    int looks = 0;
    int singleLookups = 0;

private:
    class Answers;
    ConplaRow find(const std::string& code) const;
    std::map<std::string, ConplaRow> rows_;
};

} // namespace vx::test
