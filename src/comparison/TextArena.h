#pragma once
// The texts of a file's rows, kept one after another in large chunks that
// never move: a row holds views of them. No allocation per value, and all of
// it goes at once when the rows go.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vx {

class TextArena {
public:
    // A lasting copy of `text` (an empty text needs none).
    std::string_view keep(std::string_view text)
    {
        if (text.empty())
            return {};
        if (chunks_.empty() || kChunkBytes - used_ < text.size()) {
            chunks_.push_back(std::make_unique<char[]>(std::max(kChunkBytes, text.size())));
            used_ = text.size() > kChunkBytes ? kChunkBytes : 0;
            if (used_ == kChunkBytes) {
                // A text larger than a chunk has one of its own, and the next
                // text starts a new chunk.
                std::memcpy(chunks_.back().get(), text.data(), text.size());
                return {chunks_.back().get(), text.size()};
            }
        }
        char* at = chunks_.back().get() + used_;
        std::memcpy(at, text.data(), text.size());
        used_ += text.size();
        return {at, text.size()};
    }

    // Adds `text` right after the last text kept, which ends at `end`, when
    // the chunk has room for it: the two then lie one after the other.
    bool extendLast(const char* end, std::string_view text)
    {
        if (chunks_.empty() || used_ == kChunkBytes || end != chunks_.back().get() + used_
            || kChunkBytes - used_ < text.size())
            return false;
        std::memcpy(chunks_.back().get() + used_, text.data(), text.size());
        used_ += text.size();
        return true;
    }

    // One lasting copy of a text that many rows repeat (a record's name, its
    // element names): kept once and then shared. Past kSharedMax distinct
    // texts, each further one is kept like any other.
    std::string_view keepShared(std::string_view text)
    {
        if (const auto found = shared_.find(text); found != shared_.end())
            return *found;
        const std::string_view kept = keep(text);
        if (shared_.size() < kSharedMax)
            shared_.insert(kept);
        return kept;
    }

    void clear()
    {
        std::vector<std::unique_ptr<char[]>>().swap(chunks_);
        std::unordered_set<std::string_view>().swap(shared_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = 0;
    static constexpr std::size_t kSharedMax = 4096;
    std::unordered_set<std::string_view> shared_;
};

} // namespace vx
