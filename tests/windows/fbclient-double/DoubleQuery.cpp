// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleQuery.h"
#include "DoubleTables.h"
#include <firebird/Interface.h>
#include <regex>
#include <sstream>

namespace fbdouble {

namespace {

// One space between words, none at the ends, upper case.
std::string normalised(const std::string& sql)
{
    // Turns "select *\n  from logo " into "SELECT * FROM LOGO", the form that the fixed queries
    // and the pattern in recognise() are written in.
    std::string out;
    bool space = false;
    for (char c : sql) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is only remembered here and written before the next word. Leading blanks are
            // dropped because out is still empty, and trailing ones because no word follows them.
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        // Only ASCII letters change. Accented WIN1252 bytes pass as they are, whatever the locale.
        out += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    }
    return out;
}

std::string withoutTrailingBlanks(std::string s)
{
    // Stops at an empty string, so a text of blanks alone becomes empty.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Compared as a whole with the normalised text, so it must itself have single spaces and capitals.
// The pieces are joined with nothing between them, so a space at a break has to stand inside one
// of the quotes.
const char* const kKeysQuery =
    "SELECT RC.RDB$CONSTRAINT_TYPE, SEG.RDB$FIELD_NAME, (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S2 WHERE "
    "S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS SEG ON "
    "SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY "
    "KEY', 'UNIQUE')";

const char* const kChartColumnsQuery =
    "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), "
    "COALESCE(F.RDB$CHARACTER_SET_ID, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
    "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'CONPLA_TCE' ORDER BY RF.RDB$FIELD_POSITION";

} // namespace

DoubleQuery::DoubleQuery(const std::string& sql)
    : text_(sql)
{
    const std::string normal = normalised(sql);
    // With no space in the text, find gives npos and the whole text is the first word.
    const std::string first = normal.substr(0, normal.find(' '));
    if (first == "INSERT" || first == "UPDATE" || first == "DELETE") {
        // Prepared so that the program can see what kind it is, and refuse it.
        known_ = true;
        type_ = first == "INSERT" ? isc_info_sql_stmt_insert
            : first == "UPDATE"   ? isc_info_sql_stmt_update
                                  : isc_info_sql_stmt_delete;
        return;
    }
    // Set before recognition, so an unknown query also reports itself as a select; known() is what
    // tells the two apart.
    type_ = isc_info_sql_stmt_select;
    known_ = recognise(normal);
}

bool DoubleQuery::recognise(const std::string& normal)
{
    if (normal == kKeysQuery) {
        kind_ = Kind::Keys;
        // Only the column descriptions are taken here. The rows depend on the parameter and are
        // looked up in rows().
        columns_ = DoubleTables::keyColumns("").columns;
        DoubleColumn relation = charColumn("RDB$RELATION_CONSTRAINTS", "RDB$RELATION_NAME", 31);
        relation.charSet = 3; // UNICODE_FSS
        // The length is in bytes: 31 characters of up to 3 bytes make 93.
        relation.length = 31 * 3;
        parameters_ = {relation};
        return true;
    }
    if (normal == kChartColumnsQuery) {
        kind_ = Kind::ChartColumns;
        columns_ = DoubleTables::chartColumns().columns;
        return true;
    }

    // Group 1 is the column list, 2 the table, 3 an optional quote and 4 the filter column. The \3
    // demands the same quote after the name as before it, so "BALCO" and BALCO both match, but a
    // name with one quote does not. An ORDER BY or a second condition makes the match fail.
    static const std::regex select(R"(^SELECT (.+) FROM ([A-Z0-9_$]+)(?: WHERE ("?)([A-Z0-9_$]+)\3 = \?)?$)");
    std::smatch m;
    if (!std::regex_match(normal, m, select))
        return false;
    // The table is a static object, so the reference taken from it below stays valid.
    const DoubleResult* found = DoubleTables::table(m[2].str());
    if (!found)
        return false;
    const DoubleResult& table = *found;
    kind_ = Kind::Table;
    table_ = m[2].str();
    auto indexOf = [&table](const std::string& name) -> std::optional<size_t> {
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].name == name)
                return i;
        return std::nullopt;
    };

    const std::string list = m[1].str();
    if (list == "*") {
        for (size_t i = 0; i < table.columns.size(); ++i) {
            shown_.push_back(i);
            columns_.push_back(table.columns[i]);
        }
    } else {
        std::stringstream items(list);
        std::string item;
        while (std::getline(items, item, ',')) {
            while (!item.empty() && item.front() == ' ')
                item.erase(item.begin());
            if (item == "CAST(NULL AS VARCHAR(1))") {
                // An entry without an index keeps shown_ in step with columns_; rows() turns it
                // into a NULL.
                shown_.push_back(std::nullopt);
                columns_.push_back(varcharColumn("", "CAST", 1));
                continue;
            }
            if (item.size() > 2 && item.front() == '"' && item.back() == '"')
                item = item.substr(1, item.size() - 2);
            const std::optional<size_t> i = indexOf(item);
            if (!i)
                return false;
            shown_.push_back(*i);
            columns_.push_back(table.columns[*i]);
        }
    }
    if (m[4].matched) {
        // The filter is looked up in the whole table, so its column need not be among those shown.
        filter_ = indexOf(m[4].str());
        if (!filter_)
            return false;
        parameters_ = {table.columns[*filter_]};
    }
    return true;
}

std::vector<DoubleRow> DoubleQuery::rows(const std::vector<DoubleValue>& params) const
{
    if (kind_ == Kind::Keys) {
        const std::string relation = params.empty() || params[0].null ? std::string() : params[0].text;
        // A relation name padded to the full width of its CHAR parameter still finds its table
        // once the blanks are gone.
        return DoubleTables::keyColumns(withoutTrailingBlanks(relation)).rows;
    }
    if (kind_ == Kind::ChartColumns)
        return DoubleTables::chartColumns().rows;

    std::vector<DoubleRow> out;
    // The pointer is not tested because recognise() stores table_ only after finding that table.
    // Call this only on a known select.
    for (const DoubleRow& row : DoubleTables::table(table_)->rows) {
        if (filter_) {
            // Texts compare as the engine compares them: trailing blanks do not count.
            const DoubleValue& v = row[*filter_];
            // As in SQL, NULL equals nothing: a NULL parameter or a NULL in the row leaves the row
            // out.
            if (params.empty() || params[0].null || v.null
                || withoutTrailingBlanks(v.text) != withoutTrailingBlanks(params[0].text))
                continue;
        }
        DoubleRow shown;
        for (const std::optional<size_t>& i : shown_)
            shown.push_back(i ? row[*i] : DoubleValue());
        out.push_back(std::move(shown));
    }
    return out;
}

} // namespace fbdouble
