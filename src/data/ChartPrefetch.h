#pragma once
// Runs the chart-of-accounts lookups of a merge ahead of it, in parallel.
// A merge looks up every row it appends, one query per row. When it is about
// to append many rows, the same queries (one per row, nothing shared between
// rows) are spread over the data module's connection and a few connections of
// their own on other threads, so that they take a fraction of the time; the
// merge then takes each row's answer in its turn. They run a window of rows
// at a time, so that the answers held never grow with the file.
//
// Failures keep their place: when the data module's connection fails on a
// code, that error is raised when the merge reaches that row, as it would have
// been had the row been looked up then; when another connection cannot be
// opened or fails, the codes it did not answer are looked up on the data
// module's connection in the merge's turn.
#include "data/ConplaRow.h"
#include "firebird/FbConnectParams.h"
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
    // Codes looked up together, ahead of the rows that take them.
    static constexpr size_t kWindow = 32768;

    explicit ChartPrefetch(TDM& dm);

    // The codes the merge will look up, in its order; they are looked up in
    // parallel when there are enough of them and the machine has more than
    // one processor (or the database is on a server). `threads` above zero
    // says how many threads share them.
    void run(std::vector<std::string> codes, int threads = 0);
    // The answer for codes[index] (its window is looked up when first asked
    // for); the code is looked up on the data module's connection alone when
    // it was not answered ahead (or another code is asked for).
    ConplaRow take(size_t index, const std::string& code);

    // How many threads share the codes (the caller's included).
    static int threadCount(bool remoteDatabase);

private:
    struct Answer {
        bool done = false;
        ConplaRow row;
        std::exception_ptr error;
    };
    void runWindow(size_t begin);
    void ownShare(size_t begin, size_t end);
    void otherShare(size_t begin, size_t end);
    Answer& answer(size_t index) { return answers_[index - windowBegin_]; }

    TDM& dm_;
    FbConnectParams params_; // for the other connections, read before they start
    std::vector<std::string> codes_;
    size_t shares_ = 1;
    size_t windowBegin_ = 0;
    std::vector<Answer> answers_; // of the rows from windowBegin_ on
    std::atomic<bool> stop_{false};
};

} // namespace vx
