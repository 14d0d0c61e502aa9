// TEST DOUBLE of the Firebird client (never shipped). The data follows
// scripts/make-database.sh; keep the two alike.
#include "DoubleTables.h"
#include "DoubleWin1252.h"
#include "support/TestChartRows.h"
#include <firebird/Interface.h>
#include <map>

namespace fbdouble {

namespace {

// Firebird's character set numbers, as they appear in column descriptions and in
// RDB$CHARACTER_SET_ID. WIN1252 takes one byte for each character, UNICODE_FSS up to three.
constexpr unsigned kWin1252 = 53;
constexpr unsigned kUnicodeFss = 3;
// Goes into both MEXER and the date in DTMOE, so the two stay in the same year.
const char* const kYear = "2024";

DoubleColumn column(const std::string& relation, const std::string& name, unsigned type, unsigned length)
{
    // The length is in bytes. Character set and nullability keep the defaults of DoubleColumn; the
    // text helpers and columnsOf() set them where needed.
    DoubleColumn c;
    c.name = name;
    c.relation = relation;
    c.type = type;
    c.length = length;
    return c;
}

// A column given as in the table's CREATE TABLE: "V18" VARCHAR(18), "C1"
// CHAR(1), "S" SMALLINT, "I" INTEGER, "F" DOUBLE PRECISION, "T" TIMESTAMP,
// "D" DATE, "B" BLOB SUB_TYPE 0.
DoubleColumn declared(const std::string& relation, const std::string& name, const std::string& kind)
{
    // "V18" gives 18. A kind of one letter, such as "S", gives 0 and skips stoul, which would
    // throw on an empty text.
    const unsigned size = kind.size() > 1 ? unsigned(std::stoul(kind.substr(1))) : 0;
    // The numbers are the sizes of the values in a message buffer. A blob counts 8 because the row
    // carries only its id there, not its contents. Any letter not listed is also taken as a blob.
    switch (kind[0]) {
    case 'V': return varcharColumn(relation, name, size);
    case 'C': return charColumn(relation, name, size);
    case 'S': return column(relation, name, SQL_SHORT, 2);
    case 'I': return column(relation, name, SQL_LONG, 4);
    case 'F': return column(relation, name, SQL_DOUBLE, 8);
    case 'T': return column(relation, name, SQL_TIMESTAMP, 8);
    case 'D': return column(relation, name, SQL_TYPE_DATE, 4);
    default: return column(relation, name, SQL_BLOB, 8);
    }
}

// Holds plain pointers, so it is meant for string literals, as in the lists below.
struct Declaration {
    const char* name;
    const char* kind;
};

std::vector<DoubleColumn> columnsOf(const std::string& relation, std::initializer_list<Declaration> list,
                                    const char* required)
{
    // The order of the list is the order of the columns in SELECT *, and the indexes in
    // DoubleQuery refer to it. The column named by required is marked NOT NULL; a name that
    // matches none changes nothing.
    std::vector<DoubleColumn> out;
    for (const Declaration& d : list) {
        out.push_back(declared(relation, d.name, d.kind));
        if (out.back().name == required)
            out.back().nullable = false;
    }
    return out;
}

// A row given by column name; the columns not named are NULL. Texts are UTF-8 here.
DoubleRow rowOf(const std::vector<DoubleColumn>& columns, const std::map<std::string, DoubleValue>& values)
{
    // Starts with a NULL for each column and fills in those that have a value. A name in values
    // that the table lacks is passed over without an error, so a misspelt column shows up as a
    // NULL.
    DoubleRow row(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto found = values.find(columns[i].name);
        if (found == values.end())
            continue;
        row[i] = found->second;
        // Only VARCHAR and CHAR values are converted. The bytes of a blob must stay as they are,
        // or the bitmap in LOGO would be damaged, and the text given for a timestamp passes
        // through too.
        if (columns[i].type == SQL_VARYING || columns[i].type == SQL_TEXT)
            row[i].text = win1252(row[i].text);
    }
    return row;
}

DoubleValue t(const std::string& s)
{
    // Takes the text in UTF-8, as written in this source; rowOf() converts it where the column
    // calls for that.
    return DoubleValue::ofText(s);
}

DoubleValue n(std::int64_t v)
{
    return DoubleValue::ofInteger(v);
}

DoubleResult cadcli()
{
    DoubleResult r;
    // Each entry pairs a name with its kind for declared(): {"CGC", "V18"} becomes a VARCHAR(18).
    // CGC, named at the end, is the one column that is not nullable, in line with the primary key
    // that keyColumns() reports for this table.
    r.columns = columnsOf(
        "CADCLI",
        {{"CGC", "V18"},          {"CLNT1", "V35"},          {"CLNT2", "V70"},          {"CLNT3", "V30"},
         {"CID", "V30"},          {"ENDERE", "V30"},         {"MEXER", "V4"},           {"CADAUT", "V1"},
         {"EMPREQ", "V1"},        {"PRE", "V30"},            {"PREN", "V30"},           {"DFI", "V30"},
         {"DFIN", "V30"},         {"TES", "V30"},            {"TESN", "V30"},           {"CON", "V30"},
         {"CONN", "V30"},         {"ODE", "V30"},            {"ODEN", "V30"},           {"ALM", "V30"},
         {"ALMN", "V30"},         {"SEC", "V30"},            {"SECN", "V30"},           {"PES", "V30"},
         {"PESN", "V30"},         {"LAN", "V30"},            {"LANN", "V30"},           {"TIMB", "V1"},
         {"VIEM", "S"},           {"TIPIMP", "V2"},          {"TAFO", "S"},             {"MFIO", "S"},
         {"MVM", "F"},            {"SEN", "V3"},             {"DTMOE", "T"},            {"CORZER", "V1"},
         {"NOVVEL", "S"},         {"AUTORIZN", "V30"},       {"AUTORIZC", "V30"},       {"CONTABN", "V30"},
         {"CONTABC", "V30"},      {"DEPEDU", "F"},           {"VALIDO", "V10"},         {"PRINTEMP", "V1"},
         {"RECMAT", "V1"},        {"FORNEC", "V1"},          {"PROC", "V1"},            {"ALTANTER", "V1"},
         {"EST", "V2"},           {"ESTADO", "V15"},         {"CHAVE", "V30"},          {"ALMOXARIFE", "V1"},
         {"ORCAMENTO", "V10"},    {"EMPPADRAO", "V30"},      {"SUBPADRAO", "V30"},      {"SEN0", "C1"},
         {"ALMOLIC", "C1"},       {"ALMOEMP", "C1"},         {"SEN2", "C1"},            {"RESTO", "C1"},
         {"RODAPE", "V160"},      {"ULTEMPGERLICIT", "I"},   {"CPFPRE", "V25"},         {"CPFCON", "V25"},
         {"BLOQUEIO", "D"},       {"ANULAREPNUM", "V1"},     {"RESERVA", "V1"},         {"CONTROLE_RESERVA", "V1"},
         {"DOTACAO_RESERVA", "V1"}, {"ALMOLICBLOQ", "C1"},   {"ALMOFICEMP", "V1"},      {"ALMODESDOBRO", "V1"},
         {"EMPRESA", "I"},        {"BAIXA", "V1"},           {"ESTOQUE_SETOR", "V1"},   {"LIQUIDACAO", "V1"},
         {"BLOQUEIOC", "D"},      {"BLOQUEIOP", "D"},        {"ORDIMP", "V1"},          {"ORDCRE", "V1"},
         {"ATU_CHAVE", "V1"},     {"ALMOFICLIC", "C1"},      {"ALMODESDOBROLIC", "C1"}, {"BLOQUEIO_CONDIA", "D"},
         {"DIGITO_EMP", "V1"},    {"TRAVA", "D"},            {"PRITEMEMP", "V1"},       {"DESDOBRO_EMPENHO", "V1"}},
        "CGC");
    // The texts hold accented letters and, in RODAPE, an en dash. WIN1252 has that dash as byte
    // 0x96, while ISO 8859-1 has none, so the row also shows whether the two are told apart.
    r.rows.push_back(rowOf(r.columns,
                           {{"CGC", t("46.523.015/0001-35")},
                            {"CLNT1", t("PREF. MUNICIPAL DE SÃO JOSÉ DO VALE")},
                            {"CLNT2", t("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VALE")},
                            {"CLNT3", t("ESTÂNCIA TURÍSTICA")},
                            {"CID", t("SÃO JOSÉ DO VALE")},
                            {"ENDERE", t("PRAÇA DA MATRIZ, 100 - CENTRO")},
                            {"MEXER", t(kYear)},
                            {"EST", t("SP")},
                            {"ESTADO", t("SÃO PAULO")},
                            {"PRE", t("JOÃO ANTÔNIO GONÇALVES")},
                            {"PREN", t("PREFEITO MUNICIPAL")},
                            {"CON", t("MÁRCIA ARAÚJO")},
                            {"CONN", t("CONTADORA CRC 1SP123456")},
                            {"TES", t("JOSÉ CARLOS PÁDUA")},
                            {"TESN", t("TESOUREIRO")},
                            {"SEN0", t("S")},
                            {"RESTO", t("N")},
                            {"VIEM", n(1)},
                            {"MVM", DoubleValue::ofReal(0.0)},
                            {"DTMOE", t(std::string(kYear) + "-01-02 08:00:00")},
                            {"EMPRESA", n(1)},
                            {"RODAPE", t("Rua da Conceição, 45 – São José do Vale – SP")},
                            {"CPFPRE", t("123.456.789-09")},
                            {"CPFCON", t("987.654.321-00")}}));
    // Only four columns have a value here; all the others, EMPRESA among them, are NULL.
    r.rows.push_back(rowOf(r.columns,
                           {{"CGC", t("46.523.015/0002-16")},
                            {"CLNT1", t("CÂMARA MUNICIPAL DE SÃO JOSÉ")},
                            {"ENDERE", t("AV. DOS ANDRADAS, 200")},
                            {"MEXER", t(kYear)}}));
    return r;
}

// The 16x16 24-bit Windows bitmap of the script: a blue frame with a yellow diagonal.
std::string logoBitmap()
{
    std::string b;
    // Writes the lowest byte first, as the bitmap format wants on any machine: 822, which is
    // 0x336, becomes 36 03 00 00.
    auto le32 = [&b](unsigned v) {
        for (int i = 0; i < 4; ++i)
            b += char((v >> (8 * i)) & 0xFF);
    };
    auto le16 = [&b](unsigned v) {
        b += char(v & 0xFF);
        b += char((v >> 8) & 0xFF);
    };
    // A bitmap row must fill a multiple of 4 bytes. 16 pixels of 3 bytes make 48, so no padding is
    // needed; another width could need some in the loop below. The pixels take 16 * 48 = 768
    // bytes.
    const unsigned w = 16, h = 16, pixels = 16 * 48;
    b += "BM";
    // The file header has 14 bytes and the information header 40, so the pixels start at 54 and
    // the whole file has 54 + 768 = 822 bytes.
    le32(54 + pixels);
    le32(0);
    le32(54);
    le32(40);
    le32(w);
    // A positive height means that the rows are stored from the bottom up. The picture is the same
    // upside down, so the loop need not care.
    le32(h);
    // One plane and 24 bits for each pixel; the 0 after them means no compression.
    le16(1);
    le16(24);
    le32(0);
    le32(pixels);
    // Pixels per metre, about 72 per inch.
    le32(2835);
    le32(2835);
    le32(0);
    le32(0);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            // The frame is tested first, so it wins in the corners, where the diagonals would meet
            // it. The yellow pixel starts with a zero byte and is therefore built with an explicit
            // length; as a plain literal it would add nothing, and all later pixels would shift.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                b += "\xA0\x3C\x14"; // blue (BGR)
            else if (x == y || x == w - 1 - y)
                b += std::string("\x00\xD7\xFF", 3); // yellow
            else
                b += "\xFF\xFF\xFF";
        }
    return b;
}

DoubleResult logo()
{
    DoubleResult r;
    r.columns = columnsOf("LOGO", {{"LOGO", "B"}, {"MOSTRA", "C1"}}, "");
    r.rows.push_back(rowOf(r.columns, {{"LOGO", t(logoBitmap())}, {"MOSTRA", t("S")}}));
    return r;
}

std::vector<DoubleColumn> conplaColumns()
{
    // Used both for the table itself and for chartColumns(), so the data and the answer about
    // RDB$RELATION_FIELDS describe the same columns in the same order.
    return columnsOf("CONPLA_TCE",
                     {{"BALCO", "V18"},    {"TITCO", "V90"},  {"D_C", "V1"},  {"CREDIT", "F"}, {"DEBIT", "F"},
                      {"SALDO", "F"},      {"TIPO", "V1"},    {"GRUPO", "V1"}, {"ESPECIFIC", "V50"},
                      {"FUNCAO", "V1024"}, {"N1", "V18"},     {"N2", "V18"},  {"N3", "V18"},   {"N4", "V18"},
                      {"N5", "V18"},       {"N6", "V18"},     {"N7", "V18"},  {"N8", "V18"},   {"N9", "V18"},
                      {"N10", "V18"},      {"USUARIO", "V1"}},
                     "BALCO");
}

DoubleResult conpla()
{
    DoubleResult r;
    r.columns = conplaColumns();
    for (const vx::test::TestChartRow& c : vx::test::testChartRows()) {
        // Only these columns and ESPECIFIC are ever filled. The amounts, FUNCAO, N1 to N10 and
        // USUARIO stay NULL in each row.
        std::map<std::string, DoubleValue> v{{"BALCO", t(c.code)},
                                             {"TITCO", t(c.name)},
                                             {"TIPO", t(c.type)},
                                             {"D_C", t(c.nature)},
                                             {"GRUPO", t(c.group)}};
        // An account without this value gets a NULL, not an empty text.
        if (!c.specific.empty())
            v["ESPECIFIC"] = t(c.specific);
        r.rows.push_back(rowOf(r.columns, v));
    }
    return r;
}

} // namespace

DoubleColumn varcharColumn(const std::string& relation, const std::string& name, unsigned chars)
{
    // One character is one byte in WIN1252, so the number of characters serves as the length.
    // Callers that switch to UNICODE_FSS must set the length again as well.
    DoubleColumn c = column(relation, name, SQL_VARYING, chars);
    c.charSet = kWin1252;
    return c;
}

DoubleColumn charColumn(const std::string& relation, const std::string& name, unsigned chars)
{
    DoubleColumn c = column(relation, name, SQL_TEXT, chars);
    c.charSet = kWin1252;
    return c;
}

const DoubleResult* DoubleTables::table(const std::string& name)
{
    // All three tables are built on the first call, whichever name is asked for, and live until
    // the process ends, so the returned pointers stay valid. Names must match exactly and in
    // capitals, as the normalised query supplies them.
    static const DoubleResult entity = cadcli();
    static const DoubleResult logos = logo();
    static const DoubleResult chart = conpla();
    if (name == "CADCLI")
        return &entity;
    if (name == "LOGO")
        return &logos;
    if (name == "CONPLA_TCE")
        return &chart;
    return nullptr;
}

DoubleResult DoubleTables::keyColumns(const std::string& relation)
{
    DoubleResult r;
    // 11 is exactly the length of "PRIMARY KEY", so the value needs no padding.
    DoubleColumn type = charColumn("RDB$RELATION_CONSTRAINTS", "RDB$CONSTRAINT_TYPE", 11);
    DoubleColumn field = charColumn("RDB$INDEX_SEGMENTS", "RDB$FIELD_NAME", 31);
    field.charSet = kUnicodeFss;
    field.length = 31 * 3;
    DoubleColumn count = column("", "COUNT", SQL_INT64, 8);
    // The order follows the select list of the keys query: constraint type, field name, number of
    // segments in the index.
    r.columns = {type, field, count};
    const auto keyRow = [](const std::string& name) {
        // The 1 says that the key has a single column. A key of several columns would need one row
        // for each, all with the full count.
        return DoubleRow{DoubleValue::ofText("PRIMARY KEY"), DoubleValue::ofText(name), DoubleValue::ofInteger(1)};
    };
    // Any other relation, LOGO included, gets the column descriptions and no rows, which reads as
    // a table without a key.
    if (relation == "CADCLI")
        r.rows.push_back(keyRow("CGC"));
    else if (relation == "CONPLA_TCE")
        r.rows.push_back(keyRow("BALCO"));
    return r;
}

DoubleResult DoubleTables::chartColumns()
{
    DoubleResult r;
    // The query trims the name, so it comes as a VARCHAR without padding, unlike the CHAR field
    // name in keyColumns().
    DoubleColumn name = varcharColumn("", "TRIM", 31);
    name.charSet = kUnicodeFss;
    name.length = 31 * 3;
    // The two COALESCE columns are the collation and then the character set; with equal names,
    // only their position tells them apart.
    r.columns = {name, column("RDB$FIELDS", "RDB$FIELD_TYPE", SQL_SHORT, 2), column("", "COALESCE", SQL_LONG, 4),
                 column("", "COALESCE", SQL_LONG, 4)};
    // Field types of RDB$FIELDS: 37 VARCHAR, 27 DOUBLE PRECISION.
    for (const DoubleColumn& c : conplaColumns()) {
        // Anything that is not a VARCHAR is reported as DOUBLE PRECISION, which holds while
        // conplaColumns() uses only the kinds V and F. BALCO gives 37, collation 0 and character
        // set 53; CREDIT gives 27, 0 and 0.
        const std::int64_t fieldType = c.type == SQL_VARYING ? 37 : 27;
        const std::int64_t charSet = c.type == SQL_VARYING ? kWin1252 : 0;
        r.rows.push_back(DoubleRow{DoubleValue::ofText(c.name), DoubleValue::ofInteger(fieldType),
                                   DoubleValue::ofInteger(0), DoubleValue::ofInteger(charSet)});
    }
    return r;
}

} // namespace fbdouble
