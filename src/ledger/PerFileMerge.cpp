#include "ledger/PerFileMerge.h"
#include "data/ChartLookupBatch.h"
#include "data/ChartPrefetch.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "ledger/ComparisonWindow.h"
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

PerFileMerge::~PerFileMerge() = default;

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
    prefetchLookups(arqKeys, cmpKeys);

    std::vector<std::string> values;
    std::vector<std::string_view> views;

    row_ = 0;
    for (arq_.first(); !arq_.eof(); arq_.next(), ++row_) {
        readKeys(arqKeys, values, views);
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

void PerFileMerge::readKeys(const std::vector<int>& arqKeys, std::vector<std::string>& values,
                            std::vector<std::string_view>& views) const
{
    values.resize(arqKeys.size());
    views.resize(arqKeys.size());
    for (size_t i = 0; i < arqKeys.size(); ++i) {
        values[i] = arq_.value(arqKeys[i]);
        views[i] = values[i];
    }
}

void PerFileMerge::prefetchLookups(const std::vector<int>& arqKeys, const std::vector<int>& cmpKeys)
{
    prefetch_.reset();
    prefetchIndex_.clear();
    TDM* dm = TDM::instance();
    if (!dm)
        return;
    // A row is appended when its key is not in the comparison table and the
    // row before it (the table is in key order) did not have the same key.
    std::vector<std::string> codes;
    std::vector<std::string> previous;
    std::vector<std::string> values;
    std::vector<std::string_view> views;
    for (arq_.first(); !arq_.eof(); arq_.next()) {
        readKeys(arqKeys, values, views);
        const bool fresh = values != previous && !cmp_.locate(cmpKeys, views);
        prefetchIndex_.push_back(fresh ? static_cast<long long>(codes.size()) : -1);
        if (fresh)
            codes.push_back(lookupCode());
        previous = values;
    }
    if (codes.size() < ChartPrefetch::kMinimumCodes) {
        prefetchIndex_.clear();
        return;
    }
    prefetch_ = std::make_unique<ChartPrefetch>(*dm);
    prefetch_->run(std::move(codes));
}

ConplaRow PerFileMerge::chartRow(const std::string& code)
{
    if (prefetch_ && row_ < prefetchIndex_.size() && prefetchIndex_[row_] >= 0)
        return prefetch_->take(static_cast<size_t>(prefetchIndex_[row_]), code);
    return ComparisonWindow::dataModule().lookupConpla(code);
}

} // namespace vx
