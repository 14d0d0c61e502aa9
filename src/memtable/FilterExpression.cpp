/*
 * Compiles a filter text into a list of field number and value pairs, and tests rows against it.
 * The constructor reads the text once from left to right, one comparison and then AND in each
 * round, and throws at the first thing it cannot read. After that a row passes when every pair
 * equals its stored value, so no text is parsed and no name is looked up per row.
 */
#include "memtable/FilterExpression.h"
#include "core/Errors.h"
#include "memtable/FieldText.h"
#include <cctype>

namespace vx {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char above 127
// may have.
bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

FilterExpression::FilterExpression(std::string_view text, const std::vector<FieldDef>& defs, const FieldLookup& lookup,
                                   const std::string& tableName)
{
    const std::string whole(text);
    // Does not return, and the code after each call counts on that. Positions in the messages
    // start at 1.
    auto fail = [&](const std::string& why) {
        throw DatasetError(tableName + ": Filtro inválido \"" + whole + "\": " + why);
    };
    std::size_t pos = 0;
    auto skipSpaces = [&] {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
    };
    auto readName = [&] {
        std::size_t start = pos;
        while (pos < text.size() && isNameChar(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    };

    skipSpaces();
    if (pos == text.size())
        return; // no condition: every row passes
    for (;;) {
        skipSpaces();
        std::string_view name = readName();
        if (name.empty())
            fail("esperado o nome de um campo na posição " + std::to_string(pos + 1));
        int field = lookup(name);
        if (field < 0)
            throw DatasetError(tableName + ": Field '" + std::string(name) + "' not found");
        skipSpaces();
        if (pos >= text.size() || text[pos] != '=')
            fail("esperado '=' depois de " + std::string(name));
        ++pos;
        skipSpaces();
        std::string value;
        // Quoted value: 'D''OR' is read as D'OR. A quote ends the value unless another one follows
        // it directly.
        if (pos < text.size() && text[pos] == '\'') {
            ++pos;
            bool closed = false;
            while (pos < text.size()) {
                if (text[pos] == '\'') {
                    if (pos + 1 < text.size() && text[pos + 1] == '\'') {
                        value.push_back('\'');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                value.push_back(text[pos++]);
            }
            if (!closed)
                fail("texto entre aspas sem a aspa final");
        } else {
            // A bare value ends at the first character that is not a letter, digit, underscore or
            // sign, so 1AND is taken as one value and then refused as a number.
            std::size_t start = pos;
            while (pos < text.size() && (isNameChar(text[pos]) || text[pos] == '-' || text[pos] == '+'))
                ++pos;
            value = std::string(text.substr(start, pos - start));
            if (value.empty())
                fail("esperado um valor depois de '=' para " + std::string(name));
            if (defs[field].type != FieldType::Integer)
                fail("o valor de " + std::string(name) + " deve estar entre aspas");
        }
        // Brought to the form in which integers are stored, so '007' becomes 7 and matches() can
        // compare plain text. An empty value is left alone and matches rows where the field is
        // null.
        if (defs[field].type == FieldType::Integer && !value.empty()) {
            auto n = FieldText::parseInteger(value);
            if (!n)
                fail("'" + value + "' não é um número inteiro válido para " + std::string(name));
            value = std::to_string(*n);
        }
        terms_.push_back({field, std::move(value)});
        skipSpaces();
        if (pos == text.size())
            break;
        // readName() takes the whole word, so ANDX is refused here. The check after it catches a
        // sign such as a quote right behind AND. A text that ends with AND goes round again and
        // fails for want of a field name.
        std::string_view word = readName();
        if (!equalsNoCase(word, "AND"))
            fail("esperado AND na posição " + std::to_string(pos - word.size() + 1));
        if (pos < text.size() && !isSpace(text[pos]))
            fail("esperado um espaço depois de AND");
    }
}

// Lets the table tell whether an edit can change which rows pass.
bool FilterExpression::uses(int field) const
{
    for (const auto& t : terms_)
        if (t.field == field)
            return true;
    return false;
}

// With no terms the loop finds nothing to refuse and the row passes.
bool FilterExpression::matches(const RowStore& store, RowId row) const
{
    for (const auto& t : terms_)
        if (store.value(row, t.field) != t.value)
            return false;
    return true;
}

bool FilterExpression::matches(const std::function<std::string_view(int)>& value) const
{
    for (const auto& t : terms_)
        if (value(t.field) != t.value)
            return false;
    return true;
}

} // namespace vx
