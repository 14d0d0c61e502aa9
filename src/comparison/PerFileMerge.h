#pragma once
// The merge loop that both windows run after reading a file: with the wait
// dialog "Inserindo Informações" up and the tables' controls detached, on a
// worker (LongStep, without "Cancelar"), every
// row of the per-file table (in its key order) is looked up in the comparison
// table by the key fields; a found row is updated, a missing one appended.
// The windows say what goes into the row. The per-file table is emptied as it
// goes: it is empty when the merge ends, or fails.
//
// Every appended row takes its account's row of the chart of accounts.
// Before the loop, the rows that will be appended are found (their keys are
// not in the comparison table yet) and the window's chart is looked at once
// for the codes of those rows (ChartSource::answersFor); each appended row
// then takes the answer for its code, the same the chart lookup of that code
// gives.
#include "data/ConplaRow.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class ChartAnswers;
class ComparisonSession;
class MemTable;

class PerFileMerge {
public:
    virtual ~PerFileMerge();
    void run();

protected:
    // Merges the window's per-file table (CdsArq1) into its comparison table
    // (CdsCompara), with the window's chart of accounts. `keys` are the
    // key fields, named alike in both tables and in the order that the
    // per-file table is sorted by.
    PerFileMerge(ComparisonSession& window, std::vector<std::string> keys);

    // The comparison row found for the current per-file row, being edited.
    virtual void updateRow() = 0;
    // A new comparison row, being appended; the key fields are not set yet.
    virtual void fillNewRow() = 0;
    // The account code that fillNewRow looks up for the current per-file row.
    virtual std::string lookupCode() const = 0;
    // The chart row for the code of the row being appended.
    ConplaRow chartRow(const std::string& code);

    MemTable& arq_;
    MemTable& cmp_;

private:
    const ComparisonSession& window_;
    // The current per-file row's key values (and views of them, for locate).
    void readKeys(const std::vector<int>& arqKeys, std::vector<std::string>& values,
                  std::vector<std::string_view>& views) const;
    // Makes the comparison row for the current per-file row current, when
    // there is one.
    bool locate(const std::vector<int>& arqKeys, const std::vector<int>& cmpKeys, std::vector<std::string>& values,
                std::vector<std::string_view>& views);
    // Before the loop (on the worker): notes the comparison row of each
    // per-file row, and answers the codes of the rows that will be appended,
    // each once, in the order the rows need them.
    std::vector<std::string> locateRows(const std::vector<int>& arqKeys, const std::vector<int>& cmpKeys);
    // Then, on the window's thread: the chart is looked at for those codes.
    void lookUpChart(const std::vector<std::string>& codes);

    std::vector<std::string> keys_;
    std::unique_ptr<ChartAnswers> chart_;
    // Per per-file row: the comparison row it updates, kNotFound when it is
    // appended, or kLocateAgain when the merge must look for it (a key that
    // repeats the row before, which the merge itself may have appended).
    static constexpr int32_t kNotFound = -1;
    static constexpr int32_t kLocateAgain = -2;
    std::vector<int32_t> located_;
    size_t row_ = 0; // position of the current per-file row
    // Rows merged between two returns of freed memory to the system.
    static constexpr size_t kRowsPerGiveBack = size_t(1) << 16;
    // Rows merged between two reports of the progress.
    static constexpr size_t kRowsPerLook = 4096;
};

} // namespace vx
