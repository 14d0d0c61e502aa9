#pragma once
#include <string>

namespace vx {

// One row of the chart of accounts as the windows read it.
struct ConplaRow {
    bool found = false;
    std::string TITCO; // account name
    std::string TIPO;  // account type ("A" analytic)
};

} // namespace vx
