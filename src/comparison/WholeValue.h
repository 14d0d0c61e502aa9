#pragma once
// A value of a record that goes into a column the comparison keys or compares
// on must fit that column whole: cut to the column's width, two values that
// differ only past it would become one row or compare equal. Such a record
// makes the reading refuse its file.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace vx {

struct FieldDef;

class WholeValue {
public:
    // `value` in the form a column `field` stores it (made in `scratch` when
    // it differs from `value`), or raises RecordRefused naming the record
    // (`recordName()`, e.g. "o registro 12 (conta 111000000)"), the field and
    // its width when the value is longer. The name is made only for a
    // refusal: a reading sets every value of every record, and a name made
    // for each one would cost more than the value.
    template <class RecordName>
        requires std::is_invocable_v<RecordName&>
    static std::string_view fitting(const FieldDef& field, std::string_view value, std::string& scratch,
                                    RecordName&& recordName)
    {
        if (const std::size_t chars = charsOverWidth(field, value))
            refuse(field, chars, recordName());
        return stored(field, value, scratch);
    }
    // The refusal's message.
    static std::string tooLongMessage(const std::string& record, const std::string& field, std::size_t chars,
                                      int width);

private:
    // The characters of `value` when the field's width cannot hold them, else 0.
    static std::size_t charsOverWidth(const FieldDef& field, std::string_view value);
    [[noreturn]] static void refuse(const FieldDef& field, std::size_t chars, const std::string& record);
    static std::string_view stored(const FieldDef& field, std::string_view value, std::string& scratch);
};

} // namespace vx
