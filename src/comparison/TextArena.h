#pragma once
// The texts of a file's rows, kept one after another in large chunks that
// never move: a row holds views of them. No allocation per value, and all of
// it goes at once when the rows go.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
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

    void clear()
    {
        std::vector<std::unique_ptr<char[]>>().swap(chunks_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = 0;
};

} // namespace vx
