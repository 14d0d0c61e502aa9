#pragma once
// Switches a table's display filter off for one bulk step, so that every row
// is reached, and switches it back as it was afterwards.
namespace vx {

class MemTable;

class TableFilterPause {
public:
    explicit TableFilterPause(MemTable& table);
    ~TableFilterPause();
    TableFilterPause(const TableFilterPause&) = delete;
    TableFilterPause& operator=(const TableFilterPause&) = delete;

    // Puts the filter back now (the destructor then does nothing).
    void restore();

private:
    MemTable& table_;
    bool wasFiltered_;
    bool restored_ = false;
};

} // namespace vx
