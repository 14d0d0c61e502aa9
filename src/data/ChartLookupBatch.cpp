#include "data/ChartLookupBatch.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"

namespace vx {

ChartLookupBatch::ChartLookupBatch(TDM* dm)
    : dm_(dm)
{
    if (dm_)
        dm_->Conexao().holdAutoTransaction(true);
}

ChartLookupBatch::~ChartLookupBatch()
{
    if (!dm_)
        return;
    try {
        dm_->Conexao().holdAutoTransaction(false);
    } catch (...) {
        // Committing a read-only transaction changes nothing; a connection that
        // failed here reports itself at the next query.
    }
}

} // namespace vx
