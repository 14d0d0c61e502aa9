#pragma once
// The merge loop that both windows run after reading a file: with the wait
// dialog "Inserindo Informações" up and the tables' controls detached, every
// row of the per-file table (in its key order) is looked up in the comparison
// table by the key fields; a found row is updated, a missing one appended.
// The windows say what goes into the row.
#include <string>
#include <vector>

namespace vx {

class MemTable;

class PerFileMerge {
public:
    virtual ~PerFileMerge() = default;
    void run();

protected:
    // `keys` are the key fields, named alike in both tables and in the order
    // that the per-file table is sorted by.
    PerFileMerge(MemTable& perFile, MemTable& comparison, std::vector<std::string> keys);

    // The comparison row found for the current per-file row, being edited.
    virtual void updateRow() = 0;
    // A new comparison row, being appended; the key fields are not set yet.
    virtual void fillNewRow() = 0;

    MemTable& arq_;
    MemTable& cmp_;

private:
    std::vector<std::string> keys_;
};

} // namespace vx
