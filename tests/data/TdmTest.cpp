// The data module against the test database: before-connect step, entity,
// logo, chart of accounts and the schema folder setting.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/KoruQuery.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/ErrorMessageRules.h"
#include "firebird/FbConnection.h"
#include "firebird/FbResultSet.h"
#include "ini/IniFile.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Gives each test its own temporary installation and a dialog service that records messages
// instead of showing them. The framework builds a new fixture object per test, so the recorded
// messages start empty.
class TdmTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // File names are appended to this directly, so it has to end with a path separator.
    QString program;
    ScriptedDialogService dialogs;

    void SetUp() override { install(QStringLiteral("2024"), true); }
    // The dialog service is a member of the fixture, so its pointer is withdrawn here, before the
    // fixture is destroyed.
    void TearDown() override
    {
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }
    // SetUp calls this for 2024 with a database. A test may call it again to work with another
    // year, without a database, or with the tables put back. The override can only be set once
    // makeInstallation has returned the path.
    void install(const QString& year, bool withDatabase)
    {
        program = test::makeInstallation(tmp.path(), year, withDatabase);
        ProgramFolder::setOverride(program);
        installDialogService(&dialogs);
    }
    // Changes only the year key in the program folder's file. A module picks it up at its next
    // before-connect step, so a test calls this before that step.
    void setYear(const QString& year)
    {
        IniFile(program + QStringLiteral("KORU.INI")).writeString(QStringLiteral("KORU"), QStringLiteral("Ano"), year);
    }
};

TEST_F(TdmTest, OpensTheYearDatabaseAndReadsTheEntity)
{
    TDM dm;
    // Constructing the module is enough to register it as the instance; no connection is needed.
    EXPECT_EQ(TDM::instance(), &dm);
    dm.openConnection();
    ASSERT_TRUE(dm.connected());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(dialogs.applicationEndRequested());
    EXPECT_EQ(dm.ANO_BASE, QStringLiteral("2024"));

    EXPECT_FALSE(dm.clienteActive());
    // Reading a field while the entity is closed gives empty text, not an error. An unknown field
    // name on the open entity gives the same result below, so an empty answer alone does not tell
    // the cases apart.
    EXPECT_EQ(dm.clienteField(QStringLiteral("CLNT1")), QString());
    dm.openCliente();
    EXPECT_TRUE(dm.clienteActive());
    EXPECT_EQ(dm.clienteField(QStringLiteral("CLNT1")), QStringLiteral("PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"));
    // The lower-case name shows that fields are found without regard to case.
    EXPECT_EQ(dm.clienteField(QStringLiteral("endere")), QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"));
    EXPECT_EQ(dm.clienteField(QStringLiteral("CGC")), QStringLiteral("46.523.015/0001-35"));
    EXPECT_EQ(dm.clienteField(QStringLiteral("MEXER")), QStringLiteral("2024"));
    EXPECT_EQ(dm.clienteField(QStringLiteral("SEN0")), QStringLiteral("S"));
    EXPECT_EQ(dm.clienteField(QStringLiteral("NAO_EXISTE")), QString());
    dm.closeCliente();
    EXPECT_FALSE(dm.clienteActive());

    // The logo is read after the entity was closed: it needs the connection, not the entity
    // dataset. "BM" is the signature at the start of a Windows bitmap.
    const QByteArray logo = dm.logoImage();
    ASSERT_EQ(logo.size(), 822);
    EXPECT_TRUE(logo.startsWith("BM"));

    dm.closeConnection();
    EXPECT_FALSE(dm.connected());
    // A dataset opens the closed connection again.
    dm.openCliente();
    EXPECT_TRUE(dm.connected());
}

TEST_F(TdmTest, ChartOfAccountsLookup)
{
    TDM dm;
    struct Case {
        std::string balco;
        bool found;
        std::string titco, tipo;
    };
    // The dash and the accents in the titles check the conversion from the database's code page to
    // UTF-8. The last row holds quotes and is compared as one whole code, so it finds nothing;
    // pasted into the statement, its condition would match other rows. Codes that are not found
    // leave title and type empty.
    const std::vector<Case> cases = {
        {"111110200", true, "Bancos Conta Movimento – Recursos Próprios", "A"},
        {"522110000", true, "Dotação Orçamentária Inicial", "A"},
        {"111000000", true, "Ativo Circulante", "S"},
        {"999999999", false, "", ""},
        {"", false, "", ""},
        {"111110200' OR '1'='1", false, "", ""},
    };
    for (const Case& c : cases) {
        const ConplaRow row = dm.lookupConpla(c.balco);
        EXPECT_EQ(row.found, c.found) << c.balco;
        EXPECT_EQ(row.TITCO, c.titco) << c.balco;
        EXPECT_EQ(row.TIPO, c.tipo) << c.balco;
    }
    // A text the database's code page cannot hold is refused, not mangled.
    EXPECT_THROW(dm.lookupConpla("Ω"), DatasetError);
    // Still usable after a rolled-back transaction and after reconnecting.
    dm.rollback();
    EXPECT_TRUE(dm.lookupConpla("621100000").found);
    dm.closeConnection();
    // The lookup opens the closed connection by itself, as openCliente does.
    EXPECT_EQ(dm.lookupConpla("622110000").TITCO, "Crédito Disponível");
}

// A database whose CADCLI, LOGO or CONPLA_TCE lacks a field the client tables list
// raises the structure error ("<table>: Field '<name>' not found", rule 1 of
// the exception handler) instead of reading the field as empty text.
TEST_F(TdmTest, TableWithoutAListedFieldRaisesTheStructureError)
{
    const QString database = program + QStringLiteral("dados/KORU_8/ARQ2024/KORU2024.FDB");
    // The table column is the client dataset's name used in the message, not the database table:
    // dropping MEXER from CADCLI is reported as "CDSCLIENTE: Field 'MEXER' not found". The read
    // member is the call that has to raise it.
    struct Case {
        const char* alter;
        const char* table;
        const char* field;
        std::function<void(TDM&)> read;
    };
    const Case cases[] = {
        {"ALTER TABLE CADCLI DROP MEXER;", "CDSCLIENTE", "MEXER", [](TDM& dm) { dm.openCliente(); }},
        {"ALTER TABLE CONPLA_TCE DROP TITCO;", "CdsConpla", "TITCO", [](TDM& dm) { dm.lookupConpla("111110200"); }},
        {"ALTER TABLE LOGO DROP MOSTRA;", "CdsLogo", "MOSTRA", [](TDM& dm) { dm.logoImage(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alter);
        // The installation is made again before each change; otherwise columns dropped in earlier
        // rounds would still be missing.
        install(QStringLiteral("2024"), true);
        QProcess isql;
        // Error output is merged into the normal output so that the skip message below can show
        // it.
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-user"), QStringLiteral("KORUDBA8"), QStringLiteral("-password"),
                    QStringLiteral("tovu"), database});
        // The change is committed before the module connects. QUIT and the closed input channel
        // let the tool end, which waitForFinished depends on.
        isql.write(QByteArray(c.alter) + "\nCOMMIT;\nQUIT;\n");
        isql.closeWriteChannel();
        // A tool that is absent, fails or takes longer than 60 seconds skips the test instead of
        // failing it. The skip returns from the whole test, so the remaining rows are not run
        // either.
        if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
            GTEST_SKIP() << "isql-fb could not alter the copy: " << isql.readAll().toStdString();

        TDM dm;
        try {
            c.read(dm);
            // ADD_FAILURE records the failure and goes on, so the other rows are still tried; FAIL
            // would leave the test.
            ADD_FAILURE() << "read without the field";
        } catch (const DatasetError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.table) + ": Field '" + c.field + "' not found");
            // The handler's rules are asked directly, with the kind and text of the caught error,
            // so no box is shown. The dataset's message wording matters here: it is what leads to
            // rule "text:1".
            const ErrorResponse response =
                ErrorMessageRules::decide(errorKindOf(e), QString::fromUtf8(e.what()), false);
            EXPECT_EQ(response.rule, QStringLiteral("text:1"));
            // Stops the test before boxes[0] is read from an empty list.
            ASSERT_EQ(response.boxes.size(), 1u);
            EXPECT_EQ(response.boxes[0].caption, QStringLiteral("ERRO DE ESTRUTURA"));
            EXPECT_TRUE(
                response.boxes[0].text.startsWith(QStringLiteral("O Campo \"%1\" não foi encontrado na tabela %2!! ")
                                                      .arg(QLatin1String(c.field), QLatin1String(c.table))))
                << response.boxes[0].text.toStdString();
        }
    }
}

TEST_F(TdmTest, QueryIsPreparedOncePerConnection)
{
    TDM dm;
    dm.openConnection();
    KoruQuery query(dm.Conexao(), "SELECT TITCO FROM CONPLA_TCE WHERE BALCO = ?");
    // The parameter changes on each pass and the statement text does not, so one preparation
    // serves all three. Each result set is closed before the next open.
    for (const char* code : {"211100000", "821110000", "000"}) {
        auto rs = query.open({FbParam(code)});
        rs->close();
    }
    EXPECT_EQ(query.prepareCount(), 1);
    // A prepared statement belongs to its connection. The same query object has to notice the new
    // connection and prepare again, which takes the count from 1 to 2.
    dm.closeConnection();
    dm.openConnection();
    auto rs = query.open({FbParam("211100000")});
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->value(0).text, "Pessoal a Pagar");
    EXPECT_EQ(query.prepareCount(), 2);
}

TEST_F(TdmTest, MissingDatabaseAsksTheApplicationToEnd)
{
    install(QStringLiteral("2023"), false);
    TDM dm;
    // The caller gets an exception in addition to the message box checked below.
    EXPECT_THROW(dm.openConnection(), ConnectionError);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageBoxRequest& box = dialogs.messages[0].request;
    EXPECT_EQ(box.text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    EXPECT_EQ(box.caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The end is only requested through the dialog service; the process keeps running, which lets
    // the test look at the module afterwards.
    EXPECT_TRUE(dialogs.applicationEndRequested());
    EXPECT_FALSE(dm.connected());
    // The parameters are filled in before the attempt fails, so they still name the database that
    // was looked for.
    EXPECT_TRUE(dm.connectionParamsText().contains(QStringLiteral("ARQ2023/KORU2023.FDB")));
}

TEST_F(TdmTest, SchemaNamesByYear)
{
    TDM dm;
    struct Case {
        const char* year;
        bool inicial;
    };
    // 2006 and 2007 lie on either side of the limit: the INICIAL names exist from 2007 on, and for
    // 2006 they stay empty.
    for (const Case& c : {Case{"2006", false}, Case{"2007", true}, Case{"2024", true}}) {
        // A new module for each year, because the INICIAL names survive from one connect step to
        // the next within a module, as the end of this test shows.
        TDM fresh;
        setYear(QString::fromUtf8(c.year));
        // The step is called directly: the names depend on the year setting and need no open
        // connection.
        fresh.CRSQLConnection1BeforeConnect();
        const QString y = QString::fromUtf8(c.year);
        EXPECT_EQ(fresh.ANO_BASE, y);
        EXPECT_EQ(fresh.XSD_PPA_INICIAL, c.inicial ? "AUDESP_PPA_INICIAL_" + y + "_A" : QString()) << c.year;
        EXPECT_EQ(fresh.XSD_LDO_INICIAL, c.inicial ? "AUDESP_LDO_INICIAL_" + y + "_A" : QString()) << c.year;
        EXPECT_EQ(fresh.XSD_LOA_INICIAL, c.inicial ? "AUDESP_LOA_INICIAL_" + y + "_A" : QString()) << c.year;
        // These names are set whatever the year. For 2024, XSD_CONTASCORRENTES_13 becomes
        // "AUDESP_CONTASCORRENTES_13_2024_A".
        const std::vector<std::pair<QString, QString>> always = {
            {fresh.XSD_PPA_ATUALIZACAO, "AUDESP_PPA_ATUALIZACAO_"},
            {fresh.XSD_LDO_ATUALIZACAO, "AUDESP_LDO_ATUALIZACAO_"},
            {fresh.XSD_LOA_ATUALIZACAO, "AUDESP_LOA_ATUALIZACAO_"},
            {fresh.XSD_CADASTROSCONTABEIS, "AUDESP_CADASTROSCONTABEIS_"},
            {fresh.XSD_CONTASCORRENTES, "AUDESP_CONTASCORRENTES_"},
            {fresh.XSD_CONTASCONTABEIS, "AUDESP_CONTASCONTABEIS_"},
            {fresh.XSD_CONTASCORRENTES_13, "AUDESP_CONTASCORRENTES_13_"},
            {fresh.XSD_CONTASCONTABEIS_13, "AUDESP_CONTASCONTABEIS_13_"},
            {fresh.XSD_CONTASCORRENTES_14, "AUDESP_CONTASCORRENTES_14_"},
            {fresh.XSD_CONTASCONTABEIS_14, "AUDESP_CONTASCONTABEIS_14_"},
        };
        for (const auto& [value, prefix] : always)
            EXPECT_EQ(value, prefix + y + "_A") << c.year;
    }
    // A later connect with an early year keeps the INICIAL names it had.
    setYear(QStringLiteral("2024"));
    // After 2024 and then 2006 the module holds names of both years: the INICIAL ones keep 2024,
    // the rest move to 2006.
    dm.CRSQLConnection1BeforeConnect();
    setYear(QStringLiteral("2006"));
    dm.CRSQLConnection1BeforeConnect();
    EXPECT_EQ(dm.XSD_PPA_INICIAL, QStringLiteral("AUDESP_PPA_INICIAL_2024_A"));
    EXPECT_EQ(dm.XSD_CONTASCONTABEIS, QStringLiteral("AUDESP_CONTASCONTABEIS_2006_A"));
}

TEST_F(TdmTest, NonIntegerYearRaisesAfterTheParametersAreSet)
{
    TDM dm;
    // The year goes into the database path as text and is converted to a number only later. "abc"
    // therefore still gives KORUabc.FDB in the parameters, and the conversion error comes before
    // the missing file could be reported.
    setYear(QStringLiteral("abc"));
    try {
        dm.openConnection();
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' não é um número inteiro válido");
    }
    EXPECT_FALSE(dm.connected());
    EXPECT_TRUE(dm.connectionParamsText().contains(QStringLiteral("KORUabc.FDB")));
}

// Without the password setting the connection does not open, and the message
// names the file and the key: the program carries no password of its own.
TEST_F(TdmTest, MissingPasswordSettingStopsTheConnectionWithItsFileAndKey)
{
    // The environment takes precedence over the file, so a password set there would hide the
    // missing key.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    // The user name is present, so the error can only concern the password key.
    test::writeFile(program + QStringLiteral("VERIXAN.INI"), "[BANCO]\r\nUsuario=KORUDBA8\r\n");
    TDM dm;
    try {
        dm.openConnection();
        FAIL() << "no error";
    } catch (const AppError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("\"Senha\" da seção [BANCO] do arquivo ")
                                     + QDir::toNativeSeparators(program + QStringLiteral("VERIXAN.INI"))))
            << e.what();
    }
    EXPECT_FALSE(dm.connected());
}

TEST_F(TdmTest, ConnectionParametersText)
{
    TDM dm;
    dm.CRSQLConnection1BeforeConnect();
    // The text is split so that each expected entry has to equal a whole line; a search in the
    // full text would also accept a longer value.
    const QStringList lines = dm.connectionParamsText().split(QStringLiteral("\r\n"));
    const QString database = program + QStringLiteral("dados/KORU_8/ARQ2024/KORU2024.FDB");
    for (const QString& expected :
         {QStringLiteral("DriverID=FB"), QStringLiteral("Database=") + database, QStringLiteral("User_Name=KORUDBA8"),
          QStringLiteral("Password=tovu"), QStringLiteral("RoleName=RoleName"), QStringLiteral("ServerCharSet=WIN1252"),
          QStringLiteral("SQLDialect=3")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
}

TEST_F(TdmTest, SchemaFolderSetting)
{
    const QString audesp = program + QStringLiteral("AUDESP.INI");
    const QString xsd = tmp.path() + QStringLiteral("/xsd");
    QDir().mkpath(xsd);
    TDM dm;

    // Stored folder exists: answered without a word.
    test::writeFile(audesp, ("[PATH]\r\nXSDOFICIAL=" + xsd + "\r\n").toUtf8());
    EXPECT_EQ(dm.RETORNA_CAMINHO_AUDESP(), xsd);
    EXPECT_TRUE(dialogs.messages.empty());

    // Empty key: message, folder dialog, choice stored.
    test::writeFile(audesp, "[PATH]\r\nXSDOFICIAL=\r\n; outra linha\r\n");
    // The answer is queued before the call, since the scripted dialog replies at once instead of
    // waiting for a user.
    dialogs.queueFolder(xsd);
    EXPECT_EQ(dm.RETORNA_CAMINHO_AUDESP(), xsd);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].request.text,
              QStringLiteral("Indique a pasta onde estão informados os arquivos XSD!"));
    EXPECT_EQ(dialogs.messages[0].request.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.messages[0].request.icon, MsgIcon::Warning);
    EXPECT_EQ(dialogs.folderDialogs, 1);
    // Only the value of the key changes: the comment line after it and the line ends stay as they
    // were.
    EXPECT_EQ(test::readFile(audesp), ("[PATH]\r\nXSDOFICIAL=" + xsd + "\r\n; outra linha\r\n").toUtf8());

    // Stored folder gone and the dialog cancelled: empty answer, file untouched.
    dialogs.clear();
    const QByteArray before = ("[PATH]\r\nXSDOFICIAL=" + tmp.path() + "/sumiu\r\n").toUtf8();
    test::writeFile(audesp, before);
    EXPECT_EQ(dm.RETORNA_CAMINHO_AUDESP(), QString());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(test::readFile(audesp), before);

    // No AUDESP.INI at all: empty answer, nothing asked.
    dialogs.clear();
    QFile::remove(audesp);
    // A missing settings file differs from a missing folder: there is no message or dialog, and
    // the file is not created.
    EXPECT_EQ(dm.RETORNA_CAMINHO_AUDESP(), QString());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.folderDialogs, 0);
    EXPECT_FALSE(QFile::exists(audesp));

    // The file name is found without regard to case.
    test::writeFile(program + QStringLiteral("audesp.ini"), ("[path]\r\nxsdoficial=" + xsd + "\r\n").toUtf8());
    // The upper-case file was removed above, so only "audesp.ini" can supply the answer. Its
    // section and key are in lower case too.
    EXPECT_EQ(dm.RETORNA_CAMINHO_AUDESP(), xsd);
}

TEST_F(TdmTest, PerUserCopyYearAndProgramFolderYear)
{
    // The database file takes the program folder's "ano"; the folders of "D"
    // and "B" take the per-user copy's "Ano".
    const QString appData = tmp.path() + QStringLiteral("/appdata");
    // Points the per-user folder into the temporary directory, so the copy made below stays inside
    // it.
    qputenv("APPDATA", appData.toUtf8());
    qputenv("USERDOMAIN", "OUTRO");
    IniFile ini(program + QStringLiteral("KORU.INI"));
    // Set in the program folder's file before the first connect step, because that step then makes
    // the per-user copy.
    ini.writeString(QStringLiteral("KORU"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S"));
    TDM dm;
    dm.CRSQLConnection1BeforeConnect(); // makes the per-user copy
    // Only the copy gets 2023; the program folder's file keeps 2024. The next step then mixes the
    // two: the folder ARQ2023 comes from the copy, while KORU2024.FDB and ANO_BASE come from the
    // program folder.
    IniFile(appData + QStringLiteral("/Norvale/KORU_8/KORU.INI"))
        .writeString(QStringLiteral("KORU"), QStringLiteral("Ano"), QStringLiteral("2023"));
    dm.CRSQLConnection1BeforeConnect();
    EXPECT_EQ(dm.ANO_BASE, QStringLiteral("2024"));
    EXPECT_TRUE(dm.connectionParamsText().contains(QStringLiteral("ARQ2023/KORU2024.FDB")));
    // Environment variables belong to the process and TearDown does not reset them, so they are
    // removed here for the tests that follow.
    qunsetenv("APPDATA");
    qunsetenv("USERDOMAIN");
}

} // namespace
