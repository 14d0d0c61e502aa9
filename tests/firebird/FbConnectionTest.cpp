// The Firebird client layer against the test database (embedded engine).
#include "core/Errors.h"
#include "data/DatasetRules.h"
#include "data/KoruQuery.h"
#include "firebird/FbConnection.h"
#include "firebird/FbResultSet.h"
#include "firebird/FbStatement.h"
#include "support/TestSupport.h"
#include <QDir>
#include <clocale>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The client library converts file names with the locale's code set, which it
// reads once. The program's application object sets the locale before any
// database is opened; the tests do the same before the first test.
class Utf8Locale : public ::testing::Environment {
public:
    void SetUp() override { setlocale(LC_ALL, "C.UTF-8"); }
};
// Initialising this variable registers the environment before main starts, and thus before any
// test. GoogleTest takes ownership of the object, so it is not deleted here.
const auto* const utf8Locale = ::testing::AddGlobalTestEnvironment(new Utf8Locale);

class FbConnectionTest : public ::testing::Test {
protected:
    // The folder is declared before the connection because members are destroyed in reverse order:
    // the connection goes first, and the file is removed after it.
    QTemporaryDir tmp;
    FbConnection db;

    FbConnectParams params(const QString& database) const
    {
        FbConnectParams p;
        p.database = database;
        p.userName = QStringLiteral("KORUDBA8");
        p.password = QStringLiteral("tovu");
        return p;
    }
    void SetUp() override
    {
        const QString copy = tmp.path() + QStringLiteral("/KORU2024.FDB");
        ASSERT_TRUE(QFile::copy(test::testDatabasePath(), copy));
        // QFile::copy carries over the permissions of the source, so the copy is made writable
        // even when the test database is read-only.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db.open(params(copy));
    }
    // Runs one query and returns a copy of its first row, which stays valid after the cursor and
    // statement are destroyed on return. It uses EXPECT because ASSERT only compiles in functions
    // that return void.
    std::vector<FbValue> firstRow(const std::string& sql, const std::vector<FbParam>& values = {})
    {
        auto stmt = db.prepare(sql);
        auto rs = stmt->execute(values);
        EXPECT_TRUE(rs->next()) << sql;
        return rs->row();
    }
};

TEST_F(FbConnectionTest, ValuesAndTypes)
{
    // RDB$DATABASE holds exactly one row, which makes it the usual source for selecting plain
    // expressions.
    const auto row =
        firstRow("SELECT CAST('ab' AS CHAR(5)), CAST('ção  ' AS VARCHAR(10)), CAST(12.345 AS NUMERIC(9,3)), "
                 "CAST(-0.05 AS NUMERIC(9,2)), CAST(42 AS SMALLINT), CAST(2.5 AS DOUBLE PRECISION), "
                 "CAST('2024-03-31 13:45:10' AS TIMESTAMP), CAST('2024-02-29' AS DATE), CAST(NULL AS INTEGER), "
                 "CAST('texto longo ç' AS BLOB SUB_TYPE TEXT) FROM RDB$DATABASE");
    EXPECT_EQ(row[0].text, "ab") << "fixed-length text loses its trailing blanks";
    EXPECT_EQ(row[1].text, "ção  ") << "variable text is kept as stored";
    EXPECT_EQ(row[2].text, "12.345");
    // NUMERIC(9,2) stores this as the integer -5. Dividing by 100 gives a whole part of 0, which
    // has no sign, so the minus must be carried over separately.
    EXPECT_EQ(row[3].text, "-0.05");
    EXPECT_DOUBLE_EQ(row[3].real, -0.05);
    EXPECT_EQ(row[4].integer, 42);
    EXPECT_DOUBLE_EQ(row[5].real, 2.5);
    EXPECT_EQ(row[6].text, "2024-03-31 13:45:10");
    EXPECT_EQ(row[7].text, "2024-02-29");
    EXPECT_TRUE(row[8].isNull);
    EXPECT_FALSE(row[0].isNull);
    EXPECT_EQ(row[9].text, "texto longo ç");
}

TEST_F(FbConnectionTest, ParametersAreValuesNeverSql)
{
    // Pasted into the SQL, the first value would make the condition true for all 429 rows. Sent as
    // a value it matches no code, and the single row counted is the one with the second value as
    // its title.
    const auto row = firstRow("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = ? OR TITCO = ?",
                              {FbParam("x' OR '1'='1"), FbParam("Crédito Disponível")});
    EXPECT_EQ(row[0].integer, 1);
    // The casts give each placeholder a type. The null has to arrive as a real NULL, or COALESCE
    // would not fall through to 'nulo'.
    const auto typed = firstRow("SELECT CAST(? AS INTEGER) + 1, CAST(? AS DOUBLE PRECISION) * 2, "
                                "COALESCE(CAST(? AS VARCHAR(5)), 'nulo') FROM RDB$DATABASE",
                                {FbParam(41), FbParam(1.25), FbParam::null()});
    EXPECT_EQ(typed[0].integer, 42);
    EXPECT_DOUBLE_EQ(typed[1].real, 2.5);
    EXPECT_EQ(typed[2].text, "nulo");
    // One placeholder and no values: the mismatch is accepted by prepare and refused by execute.
    auto stmt = db.prepare("SELECT 1 FROM RDB$DATABASE WHERE 1 = ?");
    EXPECT_THROW(stmt->execute({}), DatasetError);
}

TEST_F(FbConnectionTest, OnlyReads)
{
    // The refusal comes from prepare, so no writing statement ever exists to be executed.
    for (const char* sql :
         {"DELETE FROM CONPLA_TCE", "UPDATE CADCLI SET CLNT1 = 'X'", "INSERT INTO LOGO (MOSTRA) VALUES ('N')"})
        EXPECT_THROW(db.prepare(sql), DatasetError) << sql;
    // The full count shows that the DELETE above removed nothing.
    EXPECT_EQ(firstRow("SELECT COUNT(*) FROM CONPLA_TCE")[0].integer, 429);
}

TEST_F(FbConnectionTest, ErrorsCarryFirebirdTexts)
{
    try {
        db.prepare("SELECT NADA FROM TABELA_QUE_NAO_EXISTE");
        FAIL() << "no error";
    } catch (const ConnectionError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains(QStringLiteral("Table unknown"))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("\nTABELA_QUE_NAO_EXISTE"))) << "one message per line: " << e.what();
    }
    // The connection is still usable.
    EXPECT_EQ(firstRow("SELECT 1 FROM RDB$DATABASE")[0].integer, 1);

    FbConnection other;
    // A failed open must leave the object closed, and using it afterwards raises an error instead
    // of reaching for a missing attachment.
    EXPECT_THROW(other.open(params(tmp.path() + QStringLiteral("/NAO_EXISTE.FDB"))), ConnectionError);
    EXPECT_FALSE(other.isOpen());
    EXPECT_THROW(other.prepare("SELECT 1 FROM RDB$DATABASE"), ConnectionError);
}

TEST_F(FbConnectionTest, TransactionsEndWithTheirCursors)
{
    auto stmt = db.prepare("SELECT BALCO FROM CONPLA_TCE ORDER BY BALCO");
    // Preparing alone leaves no transaction open; execute starts one.
    EXPECT_FALSE(db.inTransaction());
    {
        auto rs = stmt->execute();
        EXPECT_TRUE(db.inTransaction());
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->value(0).text, "100000000");
    }
    EXPECT_FALSE(db.inTransaction()) << "destroying the cursor ends the automatic transaction";

    auto rs = stmt->execute();
    int rows = 0;
    while (rs->next())
        ++rows;
    EXPECT_EQ(rows, 429);
    // The cursor object still exists here, so it is the end of the data that finished the
    // transaction, not a destructor.
    EXPECT_FALSE(db.inTransaction()) << "reading to the end ends it too";

    // A rollback closes what is open; the statement stays usable.
    auto open = stmt->execute();
    // One row is read first so that the rollback meets a cursor in the middle of its data. After
    // it, next() reports no more rows instead of throwing.
    ASSERT_TRUE(open->next());
    db.rollback();
    EXPECT_FALSE(open->isOpen());
    EXPECT_FALSE(open->next());
    EXPECT_TRUE(stmt->execute()->next());

    // Closing the connection releases statements and cursors made through it.
    auto last = stmt->execute();
    // The statement and the cursor are still alive when the connection closes. Both must notice:
    // the cursor just ends, while executing the statement again raises an error.
    db.close();
    EXPECT_FALSE(stmt->valid());
    EXPECT_FALSE(last->next());
    EXPECT_THROW(stmt->execute(), ConnectionError);
}

TEST_F(FbConnectionTest, FieldDefinitionsWithKeysAndRules)
{
    auto stmt = db.prepare("SELECT * FROM CONPLA_TCE");
    // Beyond name and width, each definition says whether the column is required, belongs to the
    // key and is unique. BALCO has all three and TITCO none.
    const auto fields = stmt->fields();
    ASSERT_EQ(fields.size(), 21u);
    EXPECT_EQ(fields[0].name, "BALCO");
    EXPECT_EQ(fields[0].width, 18);
    EXPECT_TRUE(fields[0].required);
    EXPECT_TRUE(fields[0].inKey);
    EXPECT_TRUE(fields[0].unique);
    EXPECT_EQ(fields[1].name, "TITCO");
    EXPECT_EQ(fields[1].width, 90);
    EXPECT_FALSE(fields[1].required || fields[1].inKey || fields[1].unique);
    EXPECT_EQ(fields[3].type, FbType::Double);

    DatasetRules::readCommandLine(QStringList{QStringLiteral("verixduo")});
    // The same column is selected under three aliases, so any difference in the flags comes from
    // the name alone. pk_conta loses all three, Db loses only required, and DBX keeps them all.
    KoruQuery query(db, "SELECT BALCO AS pk_conta, BALCO AS Db, BALCO AS DBX FROM CONPLA_TCE");
    const auto& defs = query.fieldDefs();
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_FALSE(defs[0].required || defs[0].inKey || defs[0].unique) << "pk_conta";
    EXPECT_FALSE(defs[1].required) << "Db";
    EXPECT_TRUE(defs[1].inKey && defs[1].unique) << "Db";
    EXPECT_TRUE(defs[2].required && defs[2].inKey && defs[2].unique) << "DBX";

    // With the word design on the command line, the same kind of alias keeps its flags.
    DatasetRules::readCommandLine(QStringList{QStringLiteral("verixduo"), QStringLiteral("design")});
    KoruQuery designQuery(db, "SELECT BALCO AS PK_CONTA FROM CONPLA_TCE");
    EXPECT_TRUE(designQuery.fieldDefs()[0].required && designQuery.fieldDefs()[0].inKey);
    // The rules are shared by the whole process, so the normal mode is put back for the tests that
    // follow.
    DatasetRules::readCommandLine(QStringList{QStringLiteral("verixduo")});
}

} // namespace

namespace {

TEST(FbConnectionPathTest, DatabaseInAFolderWithAccents)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Prefeitura São José/ARQ2024");
    // The accents and the blank sit in the folder name, so the whole path has to survive
    // conversion to the client library's character set.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/KORU2024.FDB");
    ASSERT_TRUE(QFile::copy(test::testDatabasePath(), copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    FbConnectParams p;
    p.database = copy;
    p.userName = QStringLiteral("KORUDBA8");
    p.password = QStringLiteral("tovu");
    FbConnection db;
    db.open(p);
    // The cursor outlives the statement object that opened it.
    auto rs = db.prepare("SELECT COUNT(*) FROM CADCLI")->execute();
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->value(0).integer, 2);
    EXPECT_FALSE(rs->next());
    // The next() that found no second row has already ended the transaction, although the cursor
    // is still in scope.
    EXPECT_FALSE(db.inTransaction());
}

} // namespace
