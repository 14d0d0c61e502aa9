#include "ledger/PerFileMerge.h"
#include "data/ChartLookupBatch.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "ledger/TableControlsGuard.h"
#include "ledger/TableFilterPause.h"
#include "memtable/MemTable.h"
#include <string_view>

namespace vx {

PerFileMerge::PerFileMerge(MemTable& perFile, MemTable& comparison, std::vector<std::string> keys)
    : arq_(perFile)
    , cmp_(comparison)
    , keys_(std::move(keys))
{
}

void PerFileMerge::run()
{
    WaitGuard wait(QStringLiteral("Inserindo Informações"));
    dialogs().processMessages();

    std::string order;
    for (const std::string& k : keys_)
        order += (order.empty() ? "" : ";") + k;
    arq_.setIndexFieldNames(order);
    arq_.first();
    TableControlsGuard controls({&arq_, &cmp_});
    // Rows hidden by the display filter must still be found and filled.
    TableFilterPause filterPause(cmp_);
    // Every appended row looks its account up in the chart: one shared
    // read-only transaction for the whole run instead of one per lookup.
    ChartLookupBatch lookups(TDM::instance());

    std::vector<int> arqKeys;
    std::vector<int> cmpKeys;
    for (const std::string& k : keys_) {
        arqKeys.push_back(arq_.field(k));
        cmpKeys.push_back(cmp_.field(k));
    }
    std::vector<std::string> values(keys_.size());
    std::vector<std::string_view> views(keys_.size());

    for (; !arq_.eof(); arq_.next()) {
        for (size_t i = 0; i < keys_.size(); ++i) {
            values[i] = arq_.value(arqKeys[i]);
            views[i] = values[i];
        }
        if (cmp_.locate(cmpKeys, views)) {
            cmp_.edit();
            updateRow();
        } else {
            cmp_.append();
            fillNewRow();
        }
        cmp_.post();
    }

    filterPause.restore();
    controls.release();
    arq_.first();
    cmp_.first();
}

} // namespace vx
