#pragma once
// What an analysis of the comparison table found.

namespace vx {

enum class AnalysisOutcome {
    NoData,       // no file inserted and nothing reloaded: nothing was analysed
    NextFile,     // only one file is in: the marks were cleared, the next file is awaited
    Inconsistent, // both files are in and some row differs
    Consistent,   // both files are in and no row differs
};

} // namespace vx
