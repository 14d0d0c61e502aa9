/*
 * Turns the text given for a field into the form in which it is stored. Integers pass through
 * parseInteger() and are printed again, so that equal numbers have equal text and can be compared
 * as strings elsewhere.
 */
#include "memtable/FieldText.h"
#include "core/Errors.h"
#include "memtable/Utf8Text.h"

namespace vx {

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

std::optional<int32_t> FieldText::parseInteger(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    int64_t v = 0;
    // The limit is one above INT32_MAX so that -2147483648 can be read; a positive 2147483648 is
    // refused after the sign is applied. Stopping here also keeps a long run of digits from
    // overflowing v.
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

std::string FieldText::normalize(const FieldDef& field, std::string_view text)
{
    std::string out;
    normalize(field, text, out);
    return out;
}

void FieldText::normalize(const FieldDef& field, std::string_view text, std::string& out)
{
    // " 007" is stored as "7". Only a text of no length is null: one made of blanks alone raises
    // ConversionError. A width of 0 or less leaves a string uncut.
    if (field.type == FieldType::Integer) {
        if (text.empty()) {
            out.clear();
            return;
        }
        auto v = parseInteger(text);
        if (!v)
            throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
        out = std::to_string(*v);
        return;
    }
    if (field.width > 0)
        text = Utf8Text::cutToChars(text, static_cast<std::size_t>(field.width));
    out.assign(text.data(), text.size());
}

} // namespace vx
