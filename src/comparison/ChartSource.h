#pragma once
// The chart of accounts as the engine asks it: one account code at a time,
// or once for all the codes of a merge. Either way every code gets the same
// answer.
#include "comparison/ChartAnswers.h"
#include "data/ConplaRow.h"
#include <memory>
#include <string>
#include <vector>

namespace vx {

class ChartSource {
public:
    virtual ~ChartSource();

    // The chart's row for one account code (not found: `found` false).
    virtual ConplaRow lookUp(const std::string& code) = 0;
    // One look at the chart for `codes` (distinct, in the order the merge
    // first needs them); each answer is the one lookUp gives for its code.
    virtual std::unique_ptr<ChartAnswers> answersFor(const std::vector<std::string>& codes) = 0;
};

} // namespace vx
