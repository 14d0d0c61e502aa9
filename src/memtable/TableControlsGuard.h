#pragma once
// Detaches the visual controls of some tables for one bulk step and attaches
// them again on every way out of it.
#include <initializer_list>
#include <vector>

namespace vx {

class MemTable;

class TableControlsGuard {
public:
    TableControlsGuard(std::initializer_list<MemTable*> tables);
    ~TableControlsGuard();
    TableControlsGuard(const TableControlsGuard&) = delete;
    TableControlsGuard& operator=(const TableControlsGuard&) = delete;

    // Attaches the controls now (the destructor then does nothing).
    void release();

private:
    std::vector<MemTable*> tables_;
};

} // namespace vx
