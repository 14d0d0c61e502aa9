#pragma once
// Texts that many rows of a table repeat (the account's name, the record's
// tag and its list of fields), kept once: a row then holds a four-byte number
// instead of the text. Each field decides for itself: it keeps taking new
// texts while few of them are different; once a field has many different
// ones (an amount, a current account's own key), its new texts stay in their
// rows, where they cost least. The texts never move, so views of them stay
// valid while the pool lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

class ValuePool {
public:
    // Shortest text worth sharing: a shorter one costs less in its row.
    static constexpr std::size_t kMinimumBytes = 8;

    void clear();
    // The number of `text` (a value of `field`) when the pool keeps it, taking
    // it in when the field still takes new texts.
    std::optional<uint32_t> share(int field, std::string_view text);
    std::string_view text(uint32_t number) const { return texts_[number]; }

private:
    // A field takes new texts until it holds this many and more than half of
    // its texts were new.
    static constexpr uint32_t kOpenTexts = 4096;
    // Most bytes of text the pool holds; beyond it, texts stay in their rows.
    static constexpr std::size_t kMaximumBytes = std::size_t(32) << 20;
    static constexpr std::size_t kBlockBytes = std::size_t(64) << 10;

    struct FieldTexts {
        std::unordered_map<std::string_view, uint32_t> numbers;
        uint64_t seen = 0;
        bool open = true;
        // The field's text shared last: rows in a file's order often repeat
        // it, and comparing is cheaper than hashing.
        std::optional<uint32_t> last;
    };
    std::string_view store(std::string_view text);

    std::vector<FieldTexts> fields_;
    std::vector<std::string_view> texts_;
    std::vector<std::unique_ptr<char[]>> blocks_; // the last one is being filled
    std::vector<std::unique_ptr<char[]>> wholeTexts_;
    std::size_t blockFree_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace vx
