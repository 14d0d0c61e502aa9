/*
 * Gives the out-of-line steps behind fitting(): a value is measured against its column's width,
 * then either its record is refused by an exception or the value is turned into its stored form. A
 * count of 0 means the value fits, so the order is measure first, convert after.
 */
#include "comparison/WholeValue.h"
#include "core/Errors.h"
#include "memtable/FieldText.h"
#include "memtable/MemTable.h"
#include "memtable/Utf8Text.h"

namespace vx {

std::size_t WholeValue::charsOverWidth(const FieldDef& def, std::string_view value)
{
    // Bytes are compared first because a text never has more characters than bytes, which spares
    // most values the count. With width 4, "ação" has 6 bytes, so it is counted, and its 4
    // characters fit.
    if (def.type == FieldType::String && def.width > 0 && value.size() > std::size_t(def.width)) {
        const std::size_t chars = Utf8Text::charCount(value);
        if (chars > std::size_t(def.width))
            return chars;
    }
    return 0;
}

void WholeValue::refuse(const FieldDef& def, std::size_t chars, const std::string& record)
{
    throw RecordRefused(tooLongMessage(record, def.name, chars, def.width));
}

std::string_view WholeValue::stored(const FieldDef& field, std::string_view value, std::string& scratch)
{
    // A text that fits its field is stored as it is.
    if (field.type == FieldType::String)
        return value;
    // The returned view points into `scratch`, so it holds only until the caller changes or
    // destroys that string.
    scratch = FieldText::normalize(field, value);
    return scratch;
}

std::string WholeValue::tooLongMessage(const std::string& record, const std::string& field, std::size_t chars,
                                       int width)
{
    return "Arquivo recusado: " + record + " tem no campo " + field + " um valor de " + std::to_string(chars)
        + " caracteres, e a comparação guarda no máximo " + std::to_string(width)
        + ". Valores que diferem só depois desse limite seriam tomados como iguais; nada deste arquivo foi "
          "comparado.";
}

} // namespace vx
