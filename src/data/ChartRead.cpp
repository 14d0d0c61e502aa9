#include "data/ChartRead.h"
#include "core/Errors.h"
#include "data/ChartLookupBatch.h"
#include "data/ChartQuery.h"
#include "data/KoruQuery.h"
#include "data/PersistentFields.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"
#include "firebird/FbResultSet.h"
#include "firebird/FbStatement.h"
#include <optional>

namespace vx {

namespace {

// Field types of the system tables: CHAR and VARCHAR.
constexpr int kChar = 14;
constexpr int kVarchar = 37;
// Character sets whose own collation compares bytes, blank-padded: NONE,
// ASCII, UNICODE_FSS, UTF8, ISO8859_1, WIN1252.
bool byteCollatedCharset(long long id)
{
    return id == 0 || id == 2 || id == 3 || id == 4 || id == 21 || id == 53;
}

bool sameIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? char(a[i] - 32) : a[i];
        if (x != b[i])
            return false;
    }
    return i == a.size() && !b[i];
}

std::string quoted(const std::string& name)
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

} // namespace

ChartRead::ChartRead(TDM& dm, Way way)
    : dm_(dm)
    , way_(way)
{}

bool ChartRead::plainCode(const std::string& code)
{
    for (unsigned char c : code)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

std::string ChartRead::withoutTrailingBlanks(const std::string& code)
{
    size_t end = code.size();
    while (end > 0 && code[end - 1] == ' ')
        --end;
    return code.substr(0, end);
}

void ChartRead::lookUp(const std::vector<std::string>& codes)
{
    answers_.clear();
    wholeChart_ = false;
    alone_ = 0;
    if (codes.empty())
        return;
    dm_.openConnection();
    // The queries of this look share one read-only transaction.
    ChartLookupBatch batch(&dm_);

    std::vector<std::string> plain;
    std::vector<std::string> others;
    if (way_ == Way::Auto) {
        try {
            const Columns columns = readColumns();
            for (const std::string& code : codes)
                (columns.byteEqual && plainCode(code) ? plain : others).push_back(code);
            if (!plain.empty())
                readChart(columns, plain);
        } catch (const AppError&) {
            // A row that cannot be read (a name the connection's character
            // set cannot carry, say) fails only the codes whose lookup reads
            // it, and a lost connection fails at the first code that needs
            // the database: every code is looked up by itself instead.
            answers_.clear();
            wholeChart_ = false;
            plain.clear();
            others = codes;
        }
    } else {
        others = codes;
    }
    lookUpAlone(others);
}

ChartRead::Columns ChartRead::readColumns()
{
    // The columns of the chart, in the order "SELECT *" lists them, with the
    // type, character set and collation of each.
    auto statement = dm_.Conexao().prepare(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
        "COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), COALESCE(F.RDB$CHARACTER_SET_ID, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = 'CONPLA_TCE' ORDER BY RF.RDB$FIELD_POSITION");
    auto rows = statement->execute();
    Columns columns;
    std::vector<FbFieldDef> listed;
    while (rows->next()) {
        const std::string name = rows->value(0).text;
        listed.push_back(FbFieldDef{name});
        if (name == "BALCO") {
            columns.found = true;
            const long long type = rows->value(1).integer;
            columns.byteEqual = (type == kChar || type == kVarchar) && rows->value(2).integer == 0
                && byteCollatedCharset(rows->value(3).integer);
        } else if (columns.titco.empty() && sameIgnoringCase(name, "TITCO")) {
            columns.titco = name;
        } else if (columns.tipo.empty() && sameIgnoringCase(name, "TIPO")) {
            columns.tipo = name;
        }
    }
    rows->close();
    // A chart without one of the dataset's fields is a structure error, as
    // its lookup code by code finds: that way raises it at the first code.
    PersistentFields::require("CdsConpla", PersistentFields::conpla(), listed);
    return columns;
}

void ChartRead::readChart(const Columns& columns, const std::vector<std::string>& codes)
{
    std::string sql = "SELECT BALCO";
    sql += ", " + (columns.titco.empty() ? std::string("CAST(NULL AS VARCHAR(1))") : quoted(columns.titco));
    sql += ", " + (columns.tipo.empty() ? std::string("CAST(NULL AS VARCHAR(1))") : quoted(columns.tipo));
    sql += " FROM CONPLA_TCE";
    KoruQuery query(dm_.Conexao(), sql);
    const int width = query.fieldDefs()[0].width;

    // The first row read for each code wanted, by the code without its trailing blanks.
    std::unordered_map<std::string, std::optional<ConplaRow>> wanted;
    for (const std::string& code : codes)
        if (!ChartQuery::longerThanColumn(code, width))
            wanted.emplace(withoutTrailingBlanks(code), std::nullopt);
    if (!wanted.empty()) {
        size_t left = wanted.size();
        auto rs = query.open();
        while (left > 0 && rs->next()) {
            const FbValue& balco = rs->value(0);
            if (balco.isNull)
                continue;
            const auto found = wanted.find(withoutTrailingBlanks(balco.text));
            if (found == wanted.end() || found->second)
                continue;
            ConplaRow row;
            row.found = true;
            if (!columns.titco.empty())
                row.TITCO = rs->value(1).text;
            if (!columns.tipo.empty())
                row.TIPO = rs->value(2).text;
            found->second = std::move(row);
            --left;
        }
        rs->close();
    }
    wholeChart_ = true;
    for (const std::string& code : codes) {
        Answer& answer = answers_[code];
        const auto found = wanted.find(withoutTrailingBlanks(code));
        if (found != wanted.end() && found->second && !ChartQuery::longerThanColumn(code, width))
            answer.row = *found->second;
    }
}

void ChartRead::lookUpAlone(const std::vector<std::string>& codes)
{
    for (const std::string& code : codes) {
        Answer& answer = answers_[code];
        ++alone_;
        try {
            answer.row = dm_.lookupConpla(code);
        } catch (...) {
            // Raised when the merge reaches the code's first row; the codes
            // after it are looked up then, as the rows come.
            answer.error = std::current_exception();
            return;
        }
    }
}

ConplaRow ChartRead::answer(const std::string& code)
{
    const auto found = answers_.find(code);
    if (found == answers_.end())
        return dm_.lookupConpla(code);
    if (found->second.error)
        std::rethrow_exception(found->second.error);
    return found->second.row;
}

} // namespace vx
