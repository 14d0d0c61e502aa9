#pragma once
// The merge loop that both windows run after reading a file: with the wait
// dialog "Inserindo Informações" up and the tables' controls detached, on a
// worker (LongStep, without "Cancelar"), every
// row of the file (in its key order) is looked up in the comparison
// table by the key fields; a found row is updated, a missing one appended.
// The windows say what goes into the row. The file's rows are let go: there
// are none when the merge ends, or fails.
//
// Every appended row takes its account's row of the chart of accounts.
// Before the loop, the rows that will be appended are found (their keys are
// not in the comparison table yet) and the window's chart is looked at once
// for the codes of those rows (ChartSource::answersFor); each appended row
// then takes the answer for its code, the same the chart lookup of that code
// gives.
#include "data/ConplaRow.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class ChartAnswers;
class ComparisonSession;
class FileRecords;
class MemTable;

class PerFileMerge {
public:
    virtual ~PerFileMerge();
    void run();

protected:
    // Merges the window's file rows (fileRecords()) into its comparison table
    // (CdsCompara), with the window's chart of accounts. `keys` are the
    // comparison table's key fields, in the order of the rows' keys.
    PerFileMerge(ComparisonSession& window, std::vector<std::string> keys);

    // The comparison row found for the file's row `row`, being edited.
    virtual void updateRow(std::size_t row) = 0;
    // A new comparison row for the file's row `row`, being appended; the key
    // fields are not set yet.
    virtual void fillNewRow(std::size_t row) = 0;
    // The account code that fillNewRow looks up for the file's row `row`.
    virtual std::string lookupCode(std::size_t row) const = 0;
    // The chart row for the code of the row being appended.
    ConplaRow chartRow(const std::string& code);

    FileRecords& arq_;
    MemTable& cmp_;

private:
    const ComparisonSession& window_;
    // Makes the comparison row for the current file row current, when
    // there is one.
    bool locate(const std::vector<int>& cmpKeys, std::vector<std::string_view>& views);
    // Before the loop (on the worker): notes the comparison row of each
    // file row, and answers the codes of the rows that will be appended,
    // each once, in the order the rows need them.
    std::vector<std::string> locateRows(const std::vector<int>& cmpKeys);
    // Then, on the window's thread: the chart is looked at for those codes.
    void lookUpChart(const std::vector<std::string>& codes);

    std::vector<std::string> keys_;
    std::unique_ptr<ChartAnswers> chart_;
    // Per file row: the comparison row it updates, kNotFound when it is
    // appended, or kLocateAgain when the merge must look for it (a key that
    // repeats the row before, which the merge itself may have appended).
    static constexpr int32_t kNotFound = -1;
    static constexpr int32_t kLocateAgain = -2;
    std::vector<int32_t> located_;
    size_t row_ = 0; // position of the current file row
    // Rows merged between two returns of freed memory to the system.
    static constexpr size_t kRowsPerGiveBack = size_t(1) << 16;
    // Rows merged between two reports of the progress.
    static constexpr size_t kRowsPerLook = 4096;
};

} // namespace vx
