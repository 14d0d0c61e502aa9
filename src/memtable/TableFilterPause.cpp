#include "memtable/TableFilterPause.h"
#include "memtable/MemTable.h"

namespace vx {

TableFilterPause::TableFilterPause(MemTable& table)
    : table_(table)
    , wasFiltered_(table.filtered())
{
    if (wasFiltered_)
        table_.setFiltered(false);
}

TableFilterPause::~TableFilterPause()
{
    try {
        restore();
    } catch (...) {
        // the error that ended the step is the one to report
    }
}

void TableFilterPause::restore()
{
    if (restored_)
        return;
    restored_ = true;
    if (wasFiltered_)
        table_.setFiltered(true);
}

} // namespace vx
