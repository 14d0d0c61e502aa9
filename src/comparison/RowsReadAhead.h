#pragma once
// The rows of the file that a comparison will insert next, read on another
// thread while the file before it is still being read and merged. The command
// line knows its second file from the start: the schema check that runs ahead
// for that file (ValidationPrefetch) records its events, and once it finds the
// file valid it hands them to read() on its own thread. The window's record
// reading (PerFileRecords, with a table and a state of its own) turns every
// record into rows. The rows are kept in large blocks
// (MemTable::keepRowsInBlocks): they wait beside the comparison of the file
// before, and the merge gives their memory back as it goes. They are put in
// key order at the file's turn, as the reading's are: sorted here, while the
// first file is merged, both would hold memory at once.
//
// When the file's turn comes, the window's reading takes these rows as its
// per-file table in place of reading the records: it walks only the elements
// before the first record (document element, exercise year, month) with its
// own walk, so that every message, question and database look-up stays on
// the window's thread and comes in its usual order. The rows are taken only
// when that gives what the whole walk would (fits()): the file is the one
// recorded and unchanged since, it names its month once, before any record,
// and no element the walk acts upon comes among the records; the window's
// slot and reading state are those the rows were read for. Otherwise the
// reading reads the file as usual.
#include "comparison/ComparisonWindow.h"
#include "comparison/PerFileRecords.h"
#include "memtable/MemTable.h"
#include "xml/FileStamp.h"
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class XmlEventSpill;
class XmlWalkVisitor;

class RowsReadAhead {
public:
    using RecordParentTest = bool (*)(std::string_view parentName);

    // `slot` is the slot the file will fill.
    RowsReadAhead(std::string path, FileSlot slot, RecordParentTest isRecordParent, MakePerFileRecords makeRecords);
    RowsReadAhead(const RowsReadAhead&) = delete;
    RowsReadAhead& operator=(const RowsReadAhead&) = delete;

    // On the check's thread, once the file was found valid: reads the rows
    // from its recorded events. Stops when `stop` is set. Whatever goes wrong
    // only leaves the rows unusable: the window's own reading then meets it.
    void read(XmlEventSpill& events, const std::atomic<bool>& stop) noexcept;

    const std::string& path() const { return path_; }
    // On the window's thread: whether the rows stand for the reading of
    // `path` into `slot` now (false while read() is still running).
    bool fits(const std::string& path, FileSlot slot) const;
    // Hands the elements before the first record to `visitor`, in document
    // order, until it says stop.
    void walkHeader(XmlWalkVisitor& visitor) const;
    MemTable& table() { return table_; }
    PerFileRecords& records() { return *records_; }

private:
    class Walk;
    // An element before the first record, as the walk handed it over.
    struct HeaderElement {
        std::string name;
        std::string parentName;
        bool isTextElement = false;
        std::string text;
        int depth = 0;
    };

    std::string path_;
    FileSlot slot_;
    RecordParentTest isRecordParent_;
    MakePerFileRecords makeRecords_;

    MemTable table_;
    std::unique_ptr<PerFileRecords> records_;
    std::vector<HeaderElement> header_;
    FileStamp stamp_;
    std::atomic<bool> ready_{false};
};

} // namespace vx
