#pragma once
// Starts the chart-of-accounts lookups of a merge while its file is still
// being checked and read. When the comparison table is empty, every record of
// the file becomes a row that the merge appends (but for a key the file
// repeats), and each appended row looks its account up in the chart. The
// file is parsed ahead on another thread while the schema check reads it
// (XmlDocument::readAhead): that thread shows each record to this class,
// which notes the account code the merge will look up for it, and while the
// check and the reading leave a processor over, connections of their own on
// other threads run those queries, one per record, in the order the records
// are parsed. The merge then takes, for each row it appends, one answer
// looked up for the row's code, and looks up itself whatever was not
// answered by then (ChartPrefetch).
//
// Nothing changes for the merge: the same query for every appended row, read
// committed as before, only earlier; an answer is handed out once, so no row
// uses the query of another. A connection that cannot be opened or fails just
// leaves its records to the merge, which reports any failure at the row it
// belongs to. Lookups run ahead only while the data module's connection is
// already open; nothing here opens it. If the file turns out not to be valid,
// or a record's code is not the one its row gets, the queries already run
// for it were for nothing (they only read).
#include "data/ConplaRow.h"
#include "xml/XmlDocument.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vx {

class MemTable;

class EarlyChartLookups {
public:
    // The element whose text is a record's account code (any letter case).
    static constexpr std::string_view kCodeElement = "CONTACONTABIL";

    // The code looked up for a record is the text of its last CONTACONTABIL
    // text element, cut to `codeWidth` characters when that is above zero
    // (as the merge looks it up).
    EarlyChartLookups(const MemTable& comparison, int codeWidth);
    ~EarlyChartLookups(); // stops, as finish()
    EarlyChartLookups(const EarlyChartLookups&) = delete;
    EarlyChartLookups& operator=(const EarlyChartLookups&) = delete;

    // Starts the other connections when the comparison table is empty, the
    // data module's connection is open and another processor (or a server)
    // can take the queries. `threads` above zero says how many threads share
    // the work (the reading's included).
    void start(int threads = 0);
    // What the read-ahead is to show each record to (on its own thread): it
    // notes the record's code. Empty when nothing was started. It stays safe
    // to call after this object is gone, and then does nothing.
    XmlDocument::SubtreeObserver recordObserver() const;
    // Stops taking records and waits for the queries under way; records not
    // answered yet are left to the merge.
    void finish();

    // One answer looked up for this code, when there is one left, as its
    // number (see answer()); each answer is handed out once. A merge that
    // takes the answers of a whole file holds a number per row, not a row.
    std::optional<std::uint32_t> take(const std::string& code);
    // An answer by number. Many records share one (the same chart row), so
    // each different answer is kept once.
    ConplaRow answer(std::uint32_t number) const;

    // How many records were answered so far.
    size_t answeredCount() const;

    // The code a record is looked up by, when it has a code element.
    static std::optional<std::string> recordCode(const XmlNode& record, int codeWidth);

private:
    struct Shared;
    static void lookAhead(const std::shared_ptr<Shared>& shared);

    int codeWidth_ = 0;
    bool usable_ = false; // the comparison table is empty
    std::shared_ptr<Shared> shared_;
    std::vector<std::thread> workers_;
};

} // namespace vx
