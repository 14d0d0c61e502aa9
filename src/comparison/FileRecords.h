#pragma once
// The rows of one file as its reading made them (CdsArq1), whatever their
// kind: the records in the order they were read until they are put in key
// order, each with the texts of its key fields as the comparison table
// stores them. The session sorts them, looks for repeated keys and hands
// them to its merge through this; the kinds read and merge their own typed
// rows (RecordList).
#include <cstddef>
#include <string_view>

namespace vx {

class FileRecords {
public:
    virtual ~FileRecords() = default;

    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }
    // How many key fields a row has, and the text of one (empty: none).
    virtual std::size_t keyCount() const = 0;
    virtual std::string_view key(std::size_t row, std::size_t field) const = 0;
    // Puts the rows in key order; rows with equal keys keep the order they
    // were read in (the later record comes later).
    virtual void sortByKey() = 0;
    // Lets go of one row, which reads as empty from then on (its texts go
    // with all the rows, clear()).
    virtual void release(std::size_t row) = 0;
    virtual void clear() = 0;
    // Takes the rows of `other` (of the same kind), which gets these.
    virtual void exchange(FileRecords& other) = 0;
};

} // namespace vx
