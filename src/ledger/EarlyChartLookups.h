#pragma once
// Starts the chart-of-accounts lookups of a merge while its file is still
// being read. When the comparison table is empty, every row the reading adds
// to the per-file table will be appended by the merge (but for a key the file
// repeats), and each appended row looks its account up in the chart. While the
// reading keeps one processor busy, connections of their own on other threads
// run those queries, one per row, in the order the rows are read; the merge
// then takes the answer of each row it appends by the row's key, and looks up
// itself whatever was not answered by then (ChartPrefetch).
//
// Nothing changes for the merge: the same query for every appended row, read
// committed as before, only earlier. A connection that cannot be opened or
// fails just leaves its rows to the merge, which reports any failure at the
// row it belongs to. Lookups run ahead only while the data module's connection
// is already open; the reading never opens it.
#include "data/ConplaRow.h"
#include "firebird/FbConnectParams.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vx {

class MemTable;

class EarlyChartLookups {
public:
    // At most this many rows wait for an answer at a time; rows read while
    // that many wait are left to the merge.
    static constexpr size_t kMaxWaiting = 16384;
    // Answers held for the merge, at most.
    static constexpr size_t kMaxAnswers = 131072;

    // `keys` are the merge's key fields (in both tables); the code looked up
    // is `codeField` of the per-file row, cut to `codeWidth` characters when
    // that is above zero (as the comparison table stores it).
    EarlyChartLookups(MemTable& perFile, const MemTable& comparison, std::vector<std::string> keys,
                      std::string codeField, int codeWidth);
    ~EarlyChartLookups(); // stops, as finish()
    EarlyChartLookups(const EarlyChartLookups&) = delete;
    EarlyChartLookups& operator=(const EarlyChartLookups&) = delete;

    // Follows the rows the reading adds, when the comparison table is empty,
    // the data module's connection is open and another processor (or a
    // server) can take the queries. `threads` above zero says how many
    // threads share the work (the reading's included).
    void start(int threads = 0);
    // Stops following the reading and waits for the queries under way.
    void finish();

    // The answer for the row with these key values and code, when one was
    // looked up ahead; each answer is handed out once.
    std::optional<ConplaRow> take(const std::vector<std::string>& keyValues, const std::string& code);

    // How many rows were answered so far.
    size_t answeredCount();

    // The map's key for a row: a hash of its key values. Two keys with the
    // same hash share an entry: the second is left to the merge, and an
    // answer is only handed out for the code it was looked up for (the answer
    // depends on nothing else), so a clash never gives a row a wrong name.
    static std::uint64_t keyHash(const std::vector<std::string>& keyValues);

private:
    struct Entry {
        std::string code;
        bool answered = false;
        ConplaRow row;
    };
    void rowAdded();
    void lookAhead();

    MemTable& arq_;
    std::vector<int> keyFields_;
    int codeField_ = -1;
    int codeWidth_ = 0;
    bool usable_ = false; // the fields are there and the comparison table is empty
    FbConnectParams params_;
    std::vector<std::thread> workers_;
    std::vector<std::string> keyValues_; // scratch for rowAdded

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry*> queue_;                       // rows waiting, in reading order
    std::unordered_map<std::uint64_t, Entry> entries_; // by keyHash (their places never move)
    std::atomic<size_t> waiting_{0};
    size_t answered_ = 0;
    bool stopping_ = false;
};

} // namespace vx
