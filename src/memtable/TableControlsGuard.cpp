#include "memtable/TableControlsGuard.h"
#include "memtable/MemTable.h"

namespace vx {

TableControlsGuard::TableControlsGuard(std::initializer_list<MemTable*> tables)
    : tables_(tables)
{
    for (MemTable* t : tables_)
        t->disableControls();
}

TableControlsGuard::~TableControlsGuard()
{
    try {
        release();
    } catch (...) {
        // a view that fails to refresh must not hide the error that ended the step
    }
}

void TableControlsGuard::release()
{
    std::vector<MemTable*> tables;
    tables.swap(tables_);
    for (MemTable* t : tables)
        t->enableControls();
}

} // namespace vx
