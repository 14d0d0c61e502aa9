#pragma once
// Runs the chart-of-accounts lookups of a merge ahead of it, in parallel.
// A merge looks up every row it appends, one query per row. When it is about
// to append many rows, connections of their own on other threads run the same
// queries (one per row, nothing shared between rows) ahead of the merge, while
// the merge goes on with its rows; when the merge reaches a row that none of
// them has taken yet, it looks that row up itself on the data module's
// connection, and while another connection is still on the row it needs, it
// looks up the next free row itself, so that no processor waits for another. They run at most a
// window of rows ahead, so that the answers held never grow with the file.
//
// Failures keep their place: a lookup on the data module's connection raises
// its error when the merge reaches its row, as it would have been then; when another connection cannot be opened or
// fails, the rows it did not answer are looked up on the data module's
// connection in the merge's turn, where a failure is reported.
#include "data/ConplaRow.h"
#include "firebird/FbConnectParams.h"
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx {

class TDM;

class ChartPrefetch {
public:
    // Below this many codes the lookups simply run in the merge's turn.
    static constexpr size_t kMinimumCodes = 2048;
    // How far the other connections may run ahead of the merge, in rows.
    static constexpr size_t kWindow = 8192;

    explicit ChartPrefetch(TDM& dm);
    ~ChartPrefetch(); // stops the other connections and waits for them
    ChartPrefetch(const ChartPrefetch&) = delete;
    ChartPrefetch& operator=(const ChartPrefetch&) = delete;

    // The codes the merge will look up, in its order; they are looked up in
    // parallel when there are enough of them and the machine has more than
    // one processor (or the database is on a server). `threads` above zero
    // says how many threads share them (the caller's included).
    void run(std::vector<std::string> codes, int threads = 0);
    // The answer for codes[index], asked for in increasing order of index;
    // the code is looked up on the data module's connection when no other
    // connection answered it (or another code, or an earlier row, is asked for).
    ConplaRow take(size_t index, const std::string& code);

    // How many threads share the codes (the caller's included).
    static int threadCount(bool remoteDatabase);

private:
    enum class State { Busy, Done, Again };
    struct Answer {
        State state = State::Busy;
        ConplaRow row;
        std::exception_ptr error; // of a lookup on the data module's connection
    };
    void stop();
    void lookAhead();
    void lookUpNextHere(std::unique_lock<std::mutex>& lock);
    // Whether a row is left to take on within the window (under mutex_).
    bool mayTakeOn() const { return !stopping_ && next_ < codes_.size() && next_ < taken_ + answers_.size(); }
    Answer& slot(size_t index) { return answers_[index % answers_.size()]; }

    TDM& dm_;
    FbConnectParams params_; // for the other connections, read before they start
    std::vector<std::string> codes_;
    std::vector<std::thread> others_;

    // Shared with the other connections' threads, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t next_ = 0;  // first row nobody has taken on yet
    size_t taken_ = 0; // rows before this one were handed to the merge
    bool stopping_ = false;
    std::vector<Answer> answers_; // a ring of at most kWindow answers, by row
};

} // namespace vx
