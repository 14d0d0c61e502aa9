#include "comparison/PerFileMerge.h"
#include "os/HeapTuning.h"
#include "comparison/ChartSource.h"
#include "dialogs/DialogService.h"
#include "dialogs/LongStep.h"
#include "dialogs/WaitProgress.h"
#include "comparison/ComparisonSession.h"
#include "comparison/FileRecords.h"
#include "memtable/TableControlsGuard.h"
#include "memtable/TableFilterPause.h"
#include "memtable/MemTable.h"
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace vx {

PerFileMerge::PerFileMerge(ComparisonSession& window, std::vector<std::string> keys)
    : arq_(window.fileRecords())
    , cmp_(window.CdsCompara)
    , window_(window)
    , keys_(std::move(keys))
{}

PerFileMerge::~PerFileMerge() = default;

void PerFileMerge::run()
{
    WaitGuard wait(QStringLiteral("Inserindo Informações"));

    TableControlsGuard controls({&cmp_});
    // Rows hidden by the display filter must still be found and filled.
    TableFilterPause filterPause(cmp_);

    // Each file row is let go once merged, and the rows and their texts are
    // gone at the end (the next file's reading replaces them anyway).
    struct EmptyAfter {
        FileRecords& rows;
        ~EmptyAfter() { rows.clear(); }
    } emptyAfter{arq_};

    std::vector<int> cmpKeys;
    for (const std::string& k : keys_)
        cmpKeys.push_back(cmp_.field(k));
    // The merge runs on a worker, without "Cancelar" (the rows merged so far
    // could not be put back cheaply; it is short next to the check and the
    // reading). The chart is looked at on this thread, between its two halves:
    // the connection belongs to it.
    std::vector<std::string> codes;
    window_.runStep(
        {"inserir as informações", false},
        [&](LongStep&) {
            arq_.sortByKey();
            codes = locateRows(cmpKeys);
        },
        true);
    lookUpChart(codes);

    window_.runStep(
        {"inserir as informações", false},
        [&](LongStep& step) {
            std::vector<std::string_view> views;
            // Told to the wait dialog only: nothing stops the merge half way
            // (a request to end the program waits for its end).
            WaitProgress progress(QStringLiteral("Inserindo Informações"), 100, 1, WaitProgress::Unit::Rows,
                                  [&step](long long done, long long total, const QString& text) {
                                      step.progress(done, total, text);
                                  });
            const std::size_t rows = arq_.size();
            for (row_ = 0; row_ < rows; ++row_) {
                if (row_ % kRowsPerLook == 0)
                    progress(static_cast<long long>(row_), static_cast<long long>(rows));
                if (locate(cmpKeys, views)) {
                    cmp_.edit();
                    updateRow(row_);
                } else {
                    cmp_.append();
                    fillNewRow(row_);
                }
                cmp_.post();
                arq_.release(row_);
                // What the comparison's rows let go as they grow (a row that
                // takes the second file's values gets a buffer of its size)
                // goes back to the system now and then.
                if (row_ % kRowsPerGiveBack == kRowsPerGiveBack - 1)
                    os::HeapTuning::giveBackFreedMemory();
            }
            progress(static_cast<long long>(rows), static_cast<long long>(rows));
        },
        true);

    filterPause.restore();
    controls.release();
    cmp_.first();
}

bool PerFileMerge::locate(const std::vector<int>& cmpKeys, std::vector<std::string_view>& views)
{
    // Rows found before the loop are found the same now: the rows the loop
    // appended have keys that were not in the table.
    const int32_t found = row_ < located_.size() ? located_[row_] : kLocateAgain;
    if (found >= 0) {
        cmp_.moveToRow(found);
        return true;
    }
    if (found == kNotFound)
        return false;
    views.resize(cmpKeys.size());
    for (std::size_t k = 0; k < cmpKeys.size(); ++k)
        views[k] = arq_.key(row_, k);
    return cmp_.locate(cmpKeys, views);
}

std::vector<std::string> PerFileMerge::locateRows(const std::vector<int>& cmpKeys)
{
    located_.clear();
    // A row is appended when its key is not in the comparison table and the
    // row before it (the rows are in key order) did not have the same key.
    std::vector<std::string> codes; // each once, in the order the rows need them
    std::unordered_set<std::string> listed;
    // A row that repeats the key of the row before is looked for again in
    // the loop; so is any row, when a key is a number (" 7" finds 7, so
    // equal keys may be written differently).
    bool textKeys = true;
    for (int f : cmpKeys)
        textKeys = textKeys && cmp_.fieldDefs()[static_cast<size_t>(f)].type != FieldType::Integer;
    // Every row's key is looked up first, on a large table in two halves at
    // once: neither the rows nor the table change before the merge's loop.
    const std::size_t rows = arq_.size();
    const std::size_t keyCount = cmpKeys.size();
    const std::vector<int64_t> found =
        cmp_.findRows(cmpKeys, rows, [&](std::size_t i, std::vector<std::string_view>& key) {
            for (std::size_t k = 0; k < keyCount; ++k)
                key[k] = arq_.key(i, k);
        });
    std::vector<std::string_view> key(keyCount);
    std::vector<std::string_view> previous;
    located_.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t k = 0; k < keyCount; ++k)
            key[k] = arq_.key(i, k);
        const bool repeated = key == previous;
        const int64_t row = repeated ? kLocateAgain : i < found.size() ? found[i] : cmp_.findRow(cmpKeys, key);
        located_.push_back(row >= 0 || textKeys ? static_cast<int32_t>(row) : kLocateAgain);
        if (!repeated && row < 0) {
            // Rows in key order often share their account: the code just
            // listed needs no look in the set.
            std::string code = lookupCode(i);
            if ((codes.empty() || code != codes.back()) && listed.insert(code).second)
                codes.push_back(std::move(code));
        }
        previous = key;
    }
    return codes;
}

void PerFileMerge::lookUpChart(const std::vector<std::string>& codes)
{
    chart_.reset();
    ChartSource* chart = window_.sources().chart;
    if (!chart || codes.empty())
        return;
    chart_ = chart->answersFor(codes);
}

ConplaRow PerFileMerge::chartRow(const std::string& code)
{
    if (chart_)
        return chart_->answer(code);
    return window_.chart().lookUp(code);
}

} // namespace vx
