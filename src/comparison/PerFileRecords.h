#pragma once
// The part of a window's reading that turns one record of an AUDESP file into
// rows of the file (FileRecords). The reading that goes along with the file's
// check (ReadAlong) hands it the records of the file as the check's parse
// meets them, into rows and with a state of its own. It never shows anything nor
// touches the database, so that it may run on another thread.
#include <functional>
#include <memory>
#include <string>

namespace vx {

// The file slot: which file of the comparison a file is ("0" before the first).
enum class FileSlot { None = 0, First = 1, Second = 2 };

class FileRecords;
struct XmlNode;

class PerFileRecords {
public:
    virtual ~PerFileRecords() = default;
    // Reads one record (a container below one of the window's record parents).
    virtual void readRecord(const XmlNode& record) = 0;
    // How many records were read so far.
    unsigned long recordsRead() const { return recordsRead_; }
    // The rows read so far.
    virtual FileRecords& rows() = 0;
    // Whether the last row is still being filled by the records to come (the
    // ledger's row left open by an incomplete record).
    virtual bool rowLeftOpen() const { return false; }

protected:
    void countRecord() { ++recordsRead_; }

private:
    unsigned long recordsRead_ = 0;
};

// Makes a window's record reading into rows of its own, for the file at
// `path`, with a state of its own that starts as the window's reading state
// was when it was made; `slot` is the file's slot as each record is read.
using MakePerFileRecords =
    std::function<std::unique_ptr<PerFileRecords>(const std::string& path, const FileSlot& slot)>;

} // namespace vx
