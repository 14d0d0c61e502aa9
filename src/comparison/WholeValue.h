#pragma once
// A value of a record that goes into a column the comparison keys or compares
// on must fit that column whole: cut to the column's width, two values that
// differ only past it would become one row or compare equal. Such a record
// makes the reading refuse its file.
#include <string>
#include <string_view>

namespace vx {

class MemTable;

class WholeValue {
public:
    // Sets `value` into `field` of the table's current row, or raises
    // RecordRefused naming the record (`record`, e.g. "o registro 12 (conta
    // 111000000)"), the field and its width when the value is longer.
    static void set(MemTable& table, int field, std::string_view value, const std::string& record);
    // The refusal's message.
    static std::string tooLongMessage(const std::string& record, const std::string& field, std::size_t chars,
                                      int width);
};

} // namespace vx
