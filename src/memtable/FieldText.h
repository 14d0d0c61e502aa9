#pragma once
// How a text becomes the stored value of a field: text is cut to the field's
// width in characters; an integer is read as a whole number (blanks around it
// allowed) and kept as plain decimal text; empty text is null.
#include "memtable/MemTable.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class FieldText {
public:
    // The value to store for `text` in `field`. Raises ConversionError
    // "'<text>' is not a valid integer value" for an integer field whose text
    // is not a whole number in 32-bit range.
    static std::string normalize(const FieldDef& field, std::string_view text);
    // The same, written into `out` (reusing its memory).
    static void normalize(const FieldDef& field, std::string_view text, std::string& out);

    // The whole number in `text` (blanks around it allowed), or nothing.
    static std::optional<int32_t> parseInteger(std::string_view text);
};

} // namespace vx
