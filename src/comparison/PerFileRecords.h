#pragma once
// The part of a window's reading that turns one record of an AUDESP file into
// rows of a per-file table. The window's own reading hands it the records of
// the file it walks, into CdsArq1; a reading ahead of the next file
// (RowsReadAhead) hands it the records of that file, into a table of its own,
// with state of its own. It never shows anything nor touches the database, so
// that it may run on another thread.
#include <functional>
#include <memory>
#include <string>

namespace vx {

class MemTable;
struct XmlNode;

class PerFileRecords {
public:
    virtual ~PerFileRecords() = default;
    // Reads one record (a container below one of the window's record parents).
    virtual void readRecord(const XmlNode& record) = 0;
    // How many records were read so far.
    unsigned long recordsRead() const { return recordsRead_; }

protected:
    void countRecord() { ++recordsRead_; }

private:
    unsigned long recordsRead_ = 0;
};

// Makes a window's record reading into `table`, for the file at `path`, with
// a state of its own as a reading that starts afresh has it; it gives the
// table the per-file fields (the table is then created empty).
using MakePerFileRecords = std::function<std::unique_ptr<PerFileRecords>(MemTable& table, const std::string& path)>;

} // namespace vx
