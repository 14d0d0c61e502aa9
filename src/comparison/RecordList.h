#pragma once
// The rows of one file of one kind, as plain records (LedgerRecord,
// CurrentRecord), whose texts lie in the list's TextArena. A record type gives its key fields (`kKeys`, `key(k)`) and
// their order (`keyBefore`); the list keeps whether it is in that order.
// The records lie in chunks (a deque): a large file's rows are never copied
// to grow, nor held twice to be sorted.
#include "comparison/FileRecords.h"
#include "comparison/TextArena.h"
#include "core/SplitWork.h"
#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <utility>
#include <vector>

namespace vx {

template <class Record>
class RecordList : public FileRecords {
public:
    std::size_t size() const override { return rows_.size(); }
    std::size_t keyCount() const override { return Record::kKeys; }
    std::string_view key(std::size_t row, std::size_t field) const override { return rows_[row].key(field); }

    const Record& operator[](std::size_t row) const { return rows_[row]; }
    Record& operator[](std::size_t row) { return rows_[row]; }
    const Record& back() const { return rows_.back(); }
    Record& back() { return rows_.back(); }
    typename std::deque<Record>::const_iterator begin() const { return rows_.begin(); }
    typename std::deque<Record>::const_iterator end() const { return rows_.end(); }

    // Where the rows' texts are kept.
    TextArena& texts() { return texts_; }

    // A new empty row at the end.
    Record& append()
    {
        sorted_ = rows_.empty();
        return rows_.emplace_back();
    }

    void sortByKey() override
    {
        if (sorted_)
            return;
        sorted_ = true;
        const std::size_t n = rows_.size();
        if (n < 2)
            return;
        // Positions are sorted (the records stay put), ties by position: the
        // order of reading among equal keys. Each half is sorted on its own
        // thread on a large file, and the two merged.
        // Each position goes with a number that orders most rows without
        // looking at them (Record::sortPrefixes).
        struct Place {
            uint64_t prefix;
            uint32_t row;
        };
        std::vector<Place> order(n);
        Record::sortPrefixes(rows_, [&order](std::size_t i, uint64_t prefix) { order[i] = {prefix, uint32_t(i)}; });
        const auto before = [this](const Place& a, const Place& b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            if (Record::keyBefore(rows_[a.row], rows_[b.row]))
                return true;
            if (Record::keyBefore(rows_[b.row], rows_[a.row]))
                return false;
            return a.row < b.row;
        };
        const std::size_t mid = SplitWork::inTwo(0, n, "ordenar os registros", [&](std::size_t from, std::size_t to) {
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(from), order.begin() + static_cast<std::ptrdiff_t>(to),
                      before);
        });
        if (mid < n)
            std::inplace_merge(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(mid), order.end(), before);
        // The records are moved into their places one cycle of the
        // permutation at a time: `order[k].row` is the row that goes to k.
        std::vector<bool> placed(n, false);
        for (std::size_t start = 0; start < n; ++start) {
            if (placed[start])
                continue;
            Record held = std::move(rows_[start]);
            std::size_t at = start;
            while (order[at].row != start) {
                rows_[at] = std::move(rows_[order[at].row]);
                placed[at] = true;
                at = order[at].row;
            }
            rows_[at] = std::move(held);
            placed[at] = true;
        }
    }

    void release(std::size_t row) override
    {
        rows_[row].letGo(texts_);
        rows_[row] = Record();
    }

    void clear() override
    {
        std::deque<Record>().swap(rows_);
        texts_.clear();
        sorted_ = true;
    }

    void exchange(FileRecords& other) override
    {
        auto& list = dynamic_cast<RecordList&>(other);
        rows_.swap(list.rows_);
        std::swap(texts_, list.texts_);
        std::swap(sorted_, list.sorted_);
    }

private:
    std::deque<Record> rows_;
    TextArena texts_;
    bool sorted_ = true;
};

} // namespace vx
