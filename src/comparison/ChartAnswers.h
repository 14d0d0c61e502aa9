#pragma once
// The chart of accounts' answers for the codes of one merge, looked at once
// before the merge's loop (ChartSource::answersFor).
#include "data/ConplaRow.h"
#include <string>

namespace vx {

class ChartAnswers {
public:
    virtual ~ChartAnswers();

    // The chart's row for `code`, the one ChartSource::lookUp(code) gives.
    // A code the look did not cover is looked up now. Raises the failure of
    // the code's own lookup, when it failed.
    virtual ConplaRow answer(const std::string& code) = 0;
};

} // namespace vx
