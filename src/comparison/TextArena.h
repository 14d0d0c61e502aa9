#pragma once
// The texts of a file's rows, kept one after another in large chunks that
// never move: a row holds where its texts start. No allocation per value.
// Each chunk counts the rows that hold texts in it (`hold`, `letGo`): a chunk
// no row holds any more goes at once, so the texts of a file whose rows are
// let go one by one as they are merged go as they are merged; the rest goes
// when the rows go.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

class TextArena {
public:
    // A lasting copy of `text` (an empty text needs none), in the chunk
    // `lastChunk()` names right after.
    std::string_view keep(std::string_view text)
    {
        if (text.empty())
            return {};
        if (chunks_.empty() || kChunkBytes - used_ < text.size()) {
            chunks_.push_back(std::make_unique<char[]>(std::max(kChunkBytes, text.size())));
            holders_.push_back(0);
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

    // The chunk of the last text kept.
    uint32_t lastChunk() const { return uint32_t(chunks_.size() - 1); }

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

    // The first `bytes` (at most 8) of `text` as a number, the first byte
    // highest, missing ones 0: two texts whose numbers differ are in the
    // order of the numbers by code point.
    static uint64_t leadingBytes(std::string_view text, std::size_t bytes)
    {
        uint64_t n = 0;
        for (std::size_t k = 0; k < 8; ++k)
            n = (n << 8) | (k < bytes && k < text.size() ? uint8_t(text[k]) : 0u);
        return n;
    }

    // A row holds texts in `chunk`, or no longer does.
    void hold(uint32_t chunk) { ++holders_[chunk]; }
    void letGo(uint32_t chunk)
    {
        // The chunk being filled stays: texts are still added to it.
        if (--holders_[chunk] == 0 && chunk + 1 < chunks_.size())
            chunks_[chunk].reset();
    }

    // One lasting copy of a text that many rows repeat (a record's name, its
    // element names): kept once, apart from the rows' chunks, and then
    // shared. Past kSharedMax distinct texts, none: the row keeps its own.
    const std::string* keepShared(std::string_view text)
    {
        if (const auto found = shared_.find(text); found != shared_.end())
            return found->second;
        if (shared_.size() >= kSharedMax)
            return nullptr;
        const std::string& kept = sharedTexts_.emplace_back(text);
        shared_.emplace(kept, &kept);
        return &kept;
    }

    void clear()
    {
        std::vector<std::unique_ptr<char[]>>().swap(chunks_);
        std::vector<uint32_t>().swap(holders_);
        Shared().swap(shared_);
        std::deque<std::string>().swap(sharedTexts_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::vector<uint32_t> holders_;
    std::size_t used_ = 0;
    static constexpr std::size_t kSharedMax = 4096;
    using Shared = std::unordered_map<std::string_view, const std::string*>;
    Shared shared_;
    std::deque<std::string> sharedTexts_;
};

} // namespace vx
