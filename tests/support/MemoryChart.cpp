/*
 * Serves accounts from a map filled once, in the constructor. answersFor() finds the codes of one
 * look in advance and hands them to an Answers, which goes back to lookUp() for others. Only that
 * path and direct calls raise singleLookups.
 */
#include "support/MemoryChart.h"
#include "support/TestChartRows.h"

namespace vx::test {

namespace {

std::string withoutTrailingBlanks(std::string code)
{
    while (!code.empty() && code.back() == ' ')
        code.pop_back();
    return code;
}

} // namespace

// The rows of one look; a code the look did not cover is looked up then.
class MemoryChart::Answers : public ChartAnswers {
public:
    Answers(MemoryChart& chart, std::map<std::string, ConplaRow> answers)
        : chart_(chart)
        , answers_(std::move(answers))
    {}
    ConplaRow answer(const std::string& code) override
    {
        const auto found = answers_.find(code);
        return found == answers_.end() ? chart_.lookUp(code) : found->second;
    }

private:
    // A reference, so the chart must outlive its answers.
    MemoryChart& chart_;
    std::map<std::string, ConplaRow> answers_;
};

MemoryChart::MemoryChart(const std::vector<Row>& rows)
{
    // emplace leaves an existing key alone, which makes the first row win.
    for (const Row& r : rows)
        rows_.emplace(withoutTrailingBlanks(r.code), ConplaRow{true, r.name, r.type});
}

std::vector<MemoryChart::Row> MemoryChart::testDatabaseRows()
{
    std::vector<Row> rows;
    for (const TestChartRow& r : testChartRows())
        rows.push_back({r.code, r.name, r.type});
    return rows;
}

ConplaRow MemoryChart::find(const std::string& code) const
{
    const auto found = rows_.find(withoutTrailingBlanks(code));
    return found == rows_.end() ? ConplaRow{} : found->second;
}

ConplaRow MemoryChart::lookUp(const std::string& code)
{
    ++singleLookups;
    return find(code);
}

std::unique_ptr<ChartAnswers> MemoryChart::answersFor(const std::vector<std::string>& codes)
{
    ++looks;
    std::map<std::string, ConplaRow> answers;
    // Kept under the code as asked, blanks included; only find() trims.
    for (const std::string& code : codes)
        answers.emplace(code, find(code));
    return std::make_unique<Answers>(*this, std::move(answers));
}

} // namespace vx::test
