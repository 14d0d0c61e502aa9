#pragma once
// Runs the chart-of-accounts lookups of a merge ahead of it, in parallel.
// A merge looks up every row it appends, one query per row. When it is about
// to append many rows, the same queries (one per row, nothing shared between
// rows) are spread over the data module's connection and a few connections of
// their own on other threads, so that they take a fraction of the time; the
// merge then takes each row's answer in its turn.
//
// Failures keep their place: when the data module's connection fails on a
// code, that error is raised when the merge reaches that row, as it would have
// been had the row been looked up then; when another connection cannot be
// opened or fails, the codes it did not answer are looked up on the data
// module's connection in the merge's turn.
#include "data/ConplaRow.h"
#include <atomic>
#include <exception>
#include <string>
#include <vector>

namespace vx {

class TDM;

class ChartPrefetch {
public:
    // Below this many codes the lookups simply run in the merge's turn.
    static constexpr size_t kMinimumCodes = 2048;

    explicit ChartPrefetch(TDM& dm);

    // Looks up the codes, in parallel when there are enough of them and the
    // machine has more than one processor (or the database is on a server).
    // `threads` above zero says how many threads share them.
    void run(std::vector<std::string> codes, int threads = 0);
    // The answer for codes[index]; the code is looked up on the data module's
    // connection when the run did not answer it (or was given another code).
    ConplaRow take(size_t index, const std::string& code);

    // How many threads share the codes (the caller's included).
    static int threadCount(bool remoteDatabase);

private:
    struct Answer {
        bool done = false;
        ConplaRow row;
        std::exception_ptr error;
    };
    void ownShare(size_t begin, size_t end);
    void otherShare(size_t begin, size_t end);

    TDM& dm_;
    std::vector<std::string> codes_;
    std::vector<Answer> answers_;
    std::atomic<bool> stop_{false};
};

} // namespace vx
