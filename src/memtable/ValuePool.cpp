/*
 * Hands out numbers for repeated texts, with a lookup map for each field but one numbering and one
 * byte budget for the whole pool. A text that is taken in is first copied into a block, and both
 * the map key and the numbered view point at that copy. A field that stops taking new texts may
 * still share those it knows.
 */
#include "memtable/ValuePool.h"
#include <cstring>

namespace vx {

// Views and numbers handed out earlier are void after this. The fields' maps go too, because their
// keys point into the blocks; every field starts open again.
void ValuePool::clear()
{
    fields_.clear();
    texts_.clear();
    texts_.shrink_to_fit();
    blocks_.clear();
    wholeTexts_.clear();
    blockFree_ = 0;
    bytes_ = 0;
}

std::optional<uint32_t> ValuePool::share(int field, std::string_view text)
{
    if (text.size() < kMinimumBytes || field < 0)
        return std::nullopt;
    if (std::size_t(field) >= fields_.size())
        fields_.resize(std::size_t(field) + 1);
    FieldTexts& f = fields_[std::size_t(field)];
    if (!f.open && f.numbers.empty())
        return std::nullopt;
    ++f.seen;
    // Compares with the last text first, which works for a closed field as well as long as its map
    // was kept.
    if (f.last && texts_[*f.last] == text)
        return f.last;
    auto it = f.numbers.find(text);
    if (it != f.numbers.end()) {
        f.last = it->second;
        return it->second;
    }
    if (!f.open)
        return std::nullopt;
    const auto held = static_cast<uint32_t>(f.numbers.size());
    // With 4096 texts held, a new one closes the field at 8191 values seen (4096 > 4095) but not
    // at 8192.
    if ((held >= kOpenTexts && held > f.seen / 2) || bytes_ + text.size() > kMaximumBytes) {
        f.open = false;
        // A field that gave up while its texts were nearly all different
        // will rarely repeat one: stop looking them up.
        if (held > f.seen - f.seen / 8) {
            // An empty map on a closed field makes later calls return at once. Numbers already
            // given stay valid, since texts_ is left alone.
            f.numbers.clear();
            f.last.reset();
        }
        return std::nullopt;
    }
    const auto number = static_cast<uint32_t>(texts_.size());
    const std::string_view kept = store(text);
    texts_.push_back(kept);
    f.numbers.emplace(kept, number);
    f.last = number;
    return number;
}

std::string_view ValuePool::store(std::string_view text)
{
    bytes_ += text.size();
    if (text.size() > kBlockBytes / 4) {
        // A long text gets a block of its own, leaving the current one open.
        wholeTexts_.push_back(std::make_unique<char[]>(text.size()));
        char* p = wholeTexts_.back().get();
        std::memcpy(p, text.data(), text.size());
        return {p, text.size()};
    }
    // The rest of the old block is given up. Texts here have at most 16384 bytes, so less than
    // that is lost.
    if (blockFree_ < text.size()) {
        blocks_.push_back(std::make_unique<char[]>(kBlockBytes));
        blockFree_ = kBlockBytes;
    }
    char* p = blocks_.back().get() + (kBlockBytes - blockFree_);
    std::memcpy(p, text.data(), text.size());
    blockFree_ -= text.size();
    return {p, text.size()};
}

} // namespace vx
