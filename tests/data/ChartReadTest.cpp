// The merge's one look at the chart of accounts against the real engine: for
// charts made to catch the differences between the engine's comparison and a
// match in memory, every code gets from ChartRead exactly what the lookup of
// that code by itself gives (the same row, or the same failure), and the
// whole chart is read only where its comparison is byte for byte. (That a
// second look sees the chart changed since the first is tried through a
// server, in FbServerTest.)
#include "core/Errors.h"
#include "data/ChartRead.h"
#include "data/PersistentFields.h"
#include "data/TDM.h"
#include "firebird/InstalledTest.h"
#include "firebird/IsqlScript.h"
#include <algorithm>
#include <optional>

using namespace vx;

namespace {

// Runs SQL on the installation's database (embedded); isql's complaint, if any.
QString runSql(const QString& sql)
{
    return test::runIsql(ProgramFolder::path() + QStringLiteral("dados/KORU_8/ARQ2024/KORU2024.FDB"), sql);
}

// The chart's other listed columns (all but the code, name and type, which
// each case writes itself), added to a case's CREATE TABLE: a chart without
// them is refused as a structure error, whichever way it is read.
QString withListedColumns(QString create)
{
    QString more;
    for (const std::string& name : PersistentFields::conpla()) {
        if (name == "BALCO" || name == "TITCO" || name == "TIPO")
            continue;
        if (!create.contains(QStringLiteral(" ") + QString::fromStdString(name) + QStringLiteral(" "),
                             Qt::CaseInsensitive))
            more += QString::fromStdString(name) + QStringLiteral(" VARCHAR(20), ");
    }
    const qsizetype start = create.indexOf(QLatin1Char('('), create.indexOf(QStringLiteral("CREATE TABLE"))) + 1;
    return create.left(start) + more + create.mid(start);
}

// A chart made anew: its CREATE TABLE, then its rows.
QString chartSql(const QString& create, const QString& rows)
{
    return QStringLiteral("DROP TABLE CONPLA_TCE;\nCOMMIT;\n") + withListedColumns(create)
        + QStringLiteral(";\nCOMMIT;\n") + rows + QStringLiteral("\nCOMMIT;\n");
}

QString insert(const QString& balco, const QString& titco, const QString& tipo = QStringLiteral("A"))
{
    return QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('%1', '%2', '%3');\n")
        .arg(balco, titco, tipo);
}

// A code's answer, or the failure it raised.
struct Outcome {
    bool failed = false;
    ConplaRow row;
    bool operator==(const Outcome& o) const
    {
        return failed == o.failed && row.found == o.row.found && row.TITCO == o.row.TITCO && row.TIPO == o.row.TIPO;
    }
};
std::string shown(const Outcome& o)
{
    return o.failed ? std::string("<falha>") : o.row.found ? o.row.TITCO + "|" + o.row.TIPO : std::string("<nada>");
}

template <typename F>
Outcome outcome(F&& lookup)
{
    Outcome o;
    try {
        o.row = lookup();
    } catch (const AppError&) {
        o.failed = true;
    }
    return o;
}

struct Case {
    const char* name;
    QString create; // the table; empty: the demo chart as made
    QString rows;
    std::vector<std::string> codes;
    bool wholeChart;                // the chart is read once (else every code by itself)
    std::vector<std::string> found; // codes found (the rest are not)
};

using ChartReadTest = test::InstalledTest;

TEST_F(ChartReadTest, EveryCodeGetsWhatItsOwnLookupGives)
{
    const QString plain = QStringLiteral("CREATE TABLE CONPLA_TCE (BALCO VARCHAR(18) NOT NULL, TITCO VARCHAR(90), "
                                         "TIPO VARCHAR(1), CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO))");
    const QString noIndex =
        QStringLiteral("CREATE TABLE CONPLA_TCE (PK_CONPLA INTEGER NOT NULL PRIMARY KEY, BALCO VARCHAR(18) NOT NULL, "
                       "TITCO VARCHAR(90), TIPO VARCHAR(1))");
    QString manyRows;
    for (int i = 0; i < 300; ++i)
        manyRows += QStringLiteral("INSERT INTO CONPLA_TCE (PK_CONPLA, BALCO, TITCO, TIPO) VALUES (%1, '%2', "
                                   "'Conta %1', 'A');\n")
                        .arg(i)
                        .arg(100000000 + i * 7);
    QString duplicates;
    for (int i = 0; i < 3; ++i)
        duplicates += QStringLiteral("INSERT INTO CONPLA_TCE (PK_CONPLA, BALCO, TITCO, TIPO) VALUES (%1, '%2', "
                                     "'%3', '%4');\n")
                          .arg(10 - i)
                          .arg(i == 1 ? QStringLiteral("222") : QStringLiteral("111"))
                          .arg(QStringLiteral("Linha ") + QString::number(i))
                          .arg(i == 2 ? QStringLiteral("S") : QStringLiteral("A"));

    const std::vector<Case> cases = {
        {"the demo chart, indexed",
         {},
         {},
         {"111110200", "622110000", "999999999", "1111102"},
         true,
         {"111110200", "622110000"}},
        {"duplicate codes, no index: the first row stored wins",
         noIndex,
         duplicates,
         {"111", "222", "333"},
         true,
         {"111", "222"}},
        {"duplicate codes under a plain index",
         noIndex + QStringLiteral(";\nCREATE INDEX IX_BALCO ON CONPLA_TCE (BALCO)"),
         duplicates,
         {"111", "222"},
         true,
         {"111", "222"}},
        {"fixed-width codes: trailing blanks do not count",
         QStringLiteral("CREATE TABLE CONPLA_TCE (BALCO CHAR(18) NOT NULL PRIMARY KEY, TITCO CHAR(90), TIPO CHAR(1))"),
         insert("111", "Com brancos") + insert(" 222", "Branco antes"),
         {"111", "111   ", " 111", "222", " 222", " 222 "},
         true,
         {"111", "111   ", " 222", " 222 "}},
        {"variable-width codes stored with trailing blanks",
         plain,
         insert("111  ", "Guardada com brancos  ") + insert("222", "Sem brancos"),
         {"111", "111 ", "222", "222    ", "22"},
         true,
         {"111", "111 ", "222", "222    "}},
        {"codes longer than the column",
         plain,
         insert("123456789012345678", "Dezoito") + insert("1234567890123456", "Dezesseis"),
         {"123456789012345678", "1234567890123456789", "123456789012345678   ", "1234567890123456  ",
          "1234567890123456      "},
         true,
         {"123456789012345678", "1234567890123456  "}},
        {"the empty code", plain, insert("", "Vazia") + insert("1", "Um"), {"", " ", "1"}, true, {"", " ", "1"}},
        {"the empty code, nothing stored empty", plain, insert("1", "Um"), {"", "1"}, true, {"1"}},
        {"accented codes and names",
         plain,
         insert("AÇÃO1", "Ação Orçamentária – Crédito", "S") + insert("111", "Órgão Público – Município"),
         {"AÇÃO1", "ACAO1", "111", "açÃo1"},
         true,
         {"AÇÃO1", "111"}},
        {"a code that the connection's character set cannot carry",
         plain,
         insert("111", "Um"),
         {"111", "Ω", "112"},
         true,
         {"111"}},
        {"case-insensitive collation",
         QStringLiteral("CREATE TABLE CONPLA_TCE (BALCO VARCHAR(18) CHARACTER SET "
                        "WIN1252 NOT NULL COLLATE WIN_PTBR, TITCO VARCHAR(90), "
                        "TIPO VARCHAR(1))"),
         insert("abc1", "Minúsculas") + insert("AÇÃO", "Maiúsculas"),
         {"ABC1", "abc1", "Abc1 ", "ação", "acao", "x"},
         false,
         {"ABC1", "abc1", "Abc1 ", "ação", "acao"}},
        {"case-insensitive collation on the domain",
         QStringLiteral("CREATE DOMAIN D_CODIGO VARCHAR(18) CHARACTER SET WIN1252 COLLATE WIN_PTBR;\n"
                        "CREATE TABLE CONPLA_TCE (BALCO D_CODIGO NOT NULL, TITCO VARCHAR(90), TIPO VARCHAR(1))"),
         insert("abc1", "Minúsculas"),
         {"ABC1", "abc1"},
         false,
         {"ABC1", "abc1"}},
        {"many accounts, no index on the code",
         noIndex,
         manyRows,
         {"100000000", "100002093", "100000001", "1"},
         true,
         {"100000000", "100002093"}},
        {"an empty chart", plain, {}, {"111110200", ""}, true, {}},
        {"a name that the connection's character set cannot carry",
         QStringLiteral("CREATE TABLE CONPLA_TCE (BALCO VARCHAR(18) NOT NULL, TITCO VARCHAR(90) CHARACTER SET UTF8, "
                        "TIPO VARCHAR(1))"),
         insert("111", "Um") + insert("222", "Ômega Ω") + insert("333", "Três"),
         {"111", "222", "333", "444"},
         false,
         {"111", "333"}},
        {"no name or type column: a structure error either way",
         QStringLiteral("CREATE TABLE CONPLA_TCE (BALCO VARCHAR(18) NOT NULL, \"titco\" VARCHAR(90))"),
         QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, \"titco\") VALUES ('111', 'Só o nome');\n"),
         {"111", "2"},
         false,
         {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.create.isEmpty()) {
            const QString complaint = runSql(chartSql(c.create, c.rows));
            ASSERT_TRUE(complaint.isEmpty()) << complaint.toStdString();
        }
        TDM dm;
        dm.openConnection();
        std::vector<Outcome> oneByOne;
        for (const std::string& code : c.codes)
            oneByOne.push_back(outcome([&] { return dm.lookupConpla(code); }));

        ChartRead chart(dm);
        chart.lookUp(c.codes);
        EXPECT_EQ(chart.readWholeChart(), c.wholeChart);
        for (size_t i = 0; i < c.codes.size(); ++i) {
            const Outcome once = outcome([&] { return chart.answer(c.codes[i]); });
            EXPECT_EQ(once, oneByOne[i]) << "code '" << c.codes[i] << "': " << shown(once) << " vs "
                                         << shown(oneByOne[i]);
            const bool expectFound = std::find(c.found.begin(), c.found.end(), c.codes[i]) != c.found.end();
            EXPECT_EQ(oneByOne[i].row.found, expectFound) << "code '" << c.codes[i] << "'";
        }
        // Looked up code by code, the answers are the same again.
        ChartRead alone(dm, ChartRead::Way::PerCode);
        alone.lookUp(c.codes);
        EXPECT_FALSE(alone.readWholeChart());
        for (size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(outcome([&] { return alone.answer(c.codes[i]); }), oneByOne[i]) << "code '" << c.codes[i] << "'";
        dm.closeConnection();
    }
}

TEST_F(ChartReadTest, DuplicateCodesAnswerWithTheFirstRowStored)
{
    // The stored order, not the key's: the row inserted first wins.
    ASSERT_TRUE(
        runSql(chartSql(QStringLiteral("CREATE TABLE CONPLA_TCE (PK_ID INTEGER NOT NULL PRIMARY KEY, "
                                       "BALCO VARCHAR(18) NOT NULL, TITCO VARCHAR(90), TIPO VARCHAR(1))"),
                        QStringLiteral(
                            "INSERT INTO CONPLA_TCE (PK_ID, BALCO, TITCO, TIPO) VALUES (9, '111', 'Primeira', 'A');\n"
                            "INSERT INTO CONPLA_TCE (PK_ID, BALCO, TITCO, TIPO) VALUES (1, '111', 'Segunda', 'S');\n")))
            .isEmpty());
    TDM dm;
    ChartRead chart(dm);
    chart.lookUp({"111"});
    EXPECT_EQ(chart.answer("111").TITCO, "Primeira");
    EXPECT_EQ(dm.lookupConpla("111").TITCO, "Primeira");
}

TEST_F(ChartReadTest, AFailedCodeIsRaisedAtItsOwnTurn)
{
    // Looked up by themselves (a case-insensitive chart), the codes before the
    // failing one keep their answers; the failure comes with its own code.
    ASSERT_TRUE(runSql(chartSql(QStringLiteral("CREATE TABLE CONPLA_TCE (BALCO VARCHAR(18) CHARACTER SET WIN1252 "
                                               "NOT NULL COLLATE WIN_PTBR, TITCO VARCHAR(90), TIPO VARCHAR(1))"),
                                insert("111", "Um") + insert("222", "Dois")))
                    .isEmpty());
    TDM dm;
    ChartRead chart(dm);
    chart.lookUp({"111", "Ω", "222"});
    EXPECT_EQ(chart.codesLookedUpAlone(), 2u) << "the codes after the failure wait for their turn";
    EXPECT_EQ(chart.answer("111").TITCO, "Um");
    EXPECT_THROW(chart.answer("Ω"), DatasetError);
    EXPECT_EQ(chart.answer("222").TITCO, "Dois");
}

TEST_F(ChartReadTest, AMissingChartFailsAsItsLookupDoes)
{
    ASSERT_TRUE(runSql(QStringLiteral("DROP TABLE CONPLA_TCE;\nCOMMIT;\n")).isEmpty());
    TDM dm;
    EXPECT_THROW(dm.lookupConpla("111"), DatasetError);
    ChartRead chart(dm);
    chart.lookUp({"111"});
    EXPECT_FALSE(chart.readWholeChart());
    EXPECT_THROW(chart.answer("111"), DatasetError);
}

} // namespace
