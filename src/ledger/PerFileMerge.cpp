#include "ledger/PerFileMerge.h"
#include "data/ChartLookupBatch.h"
#include "data/ChartPrefetch.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "ledger/ComparisonWindow.h"
#include "ledger/EarlyChartLookups.h"
#include "ledger/TableControlsGuard.h"
#include "ledger/TableFilterPause.h"
#include "memtable/MemTable.h"
#include <cstdint>
#include <string_view>

namespace vx {

PerFileMerge::PerFileMerge(MemTable& perFile, MemTable& comparison, std::vector<std::string> keys,
                           EarlyChartLookups* early)
    : arq_(perFile)
    , cmp_(comparison)
    , keys_(std::move(keys))
    , early_(early)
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

    // Each per-file row is let go once merged, and the table is left empty
    // (the next file's reading replaces it anyway): at no time do both tables
    // hold a whole large file.
    struct EmptyAfter {
        MemTable& table;
        ~EmptyAfter()
        {
            if (table.active())
                table.emptyDataSet();
        }
    } emptyAfter{arq_};
    row_ = 0;
    for (arq_.first(); !arq_.eof(); arq_.next(), ++row_) {
        if (locate(arqKeys, cmpKeys, values, views)) {
            cmp_.edit();
            updateRow();
        } else {
            cmp_.append();
            fillNewRow();
        }
        cmp_.post();
        arq_.releaseCurrentValues();
    }

    filterPause.restore();
    controls.release();
    cmp_.first();
}

bool PerFileMerge::locate(const std::vector<int>& arqKeys, const std::vector<int>& cmpKeys,
                          std::vector<std::string>& values, std::vector<std::string_view>& views)
{
    // Rows found before the loop are found the same now: the rows the loop
    // appended have keys that were not in the table.
    const int64_t found = row_ < located_.size() ? located_[row_] : kLocateAgain;
    if (found >= 0) {
        cmp_.moveToRow(found);
        return true;
    }
    if (found == kNotFound)
        return false;
    readKeys(arqKeys, values, views);
    return cmp_.locate(cmpKeys, views);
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
    located_.clear();
    // Lookups that ran while the file was read are done with: their answers
    // are taken below, the rest is looked up here.
    if (early_)
        early_->finish();
    TDM* dm = TDM::instance();
    if (!dm)
        return;
    // A row is appended when its key is not in the comparison table and the
    // row before it (the table is in key order) did not have the same key.
    std::vector<std::string> codes;
    size_t answered = 0;
    std::vector<std::string> previous;
    std::vector<std::string> values;
    std::vector<std::string_view> views;
    // A row that repeats the key of the row before is looked for again in
    // the loop; so is any row, when a key is a number (" 7" finds 7, so
    // equal keys may be written differently).
    bool textKeys = true;
    for (int f : cmpKeys)
        textKeys = textKeys && cmp_.fieldDefs()[static_cast<size_t>(f)].type != FieldType::Integer;
    for (arq_.first(); !arq_.eof(); arq_.next()) {
        readKeys(arqKeys, values, views);
        const bool repeated = values == previous;
        const int64_t found = repeated ? kLocateAgain : cmp_.findRow(cmpKeys, views);
        located_.push_back(found >= 0 || textKeys ? found : kLocateAgain);
        const bool fresh = !repeated && found < 0;
        long long index = kNoLookup;
        if (fresh) {
            std::string code = lookupCode();
            const std::optional<std::uint32_t> early = early_ ? early_->take(code) : std::nullopt;
            if (early) {
                index = kAnswered - static_cast<long long>(*early);
                ++answered;
            } else {
                index = static_cast<long long>(codes.size());
                codes.push_back(std::move(code));
            }
        }
        prefetchIndex_.push_back(index);
        previous = values;
    }
    if (codes.size() >= ChartPrefetch::kMinimumCodes) {
        prefetch_ = std::make_unique<ChartPrefetch>(*dm);
        prefetch_->run(std::move(codes));
    } else if (answered == 0) {
        prefetchIndex_.clear();
    }
}

ConplaRow PerFileMerge::chartRow(const std::string& code)
{
    if (row_ < prefetchIndex_.size()) {
        const long long index = prefetchIndex_[row_];
        if (index <= kAnswered)
            return early_->answer(static_cast<std::uint32_t>(kAnswered - index));
        if (index >= 0 && prefetch_)
            return prefetch_->take(static_cast<size_t>(index), code);
    }
    return ComparisonWindow::dataModule().lookupConpla(code);
}

} // namespace vx
