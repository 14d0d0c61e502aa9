// The network path: the data module in server mode against a private Firebird
// server on loopback (scripts/fbserver.sh). Skipped when no server can start.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/ChartRead.h"
#include "data/KoruQuery.h"
#include "data/TDM.h"
#include "firebird/FbEngineConfig.h"
#include "firebird/FbResultSet.h"
#include "dialogs/ScriptedDialogService.h"
#include "firebird/IsqlScript.h"
#include "ini/IniFile.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// One server is started for the whole suite and shared by its tests, while each test gets its own
// installation, settings files and dialog service.
class FbServerTest : public ::testing::Test {
protected:
    static inline QTemporaryDir* serverDir = nullptr;
    // 0 means that no server is running: every test is then skipped and there is nothing to stop.
    static inline int port = 0;
    static inline QString failure;

    static bool runScript(const QString& action)
    {
        QProcess p;
        p.start(test::sourceRoot() + QStringLiteral("/scripts/fbserver.sh"),
                {action, QString::number(port), serverDir->path()});
        // The exit code only has a meaning after a normal exit, so both are checked, along with
        // the wait of at most 60 seconds.
        const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            failure = QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return ok;
    }
    static void SetUpTestSuite()
    {
        // The folder and the port must be set before the script runs, since both are passed to it
        // as arguments.
        serverDir = new QTemporaryDir();
        // Taking the port from the process number keeps test programs running side by side mostly
        // apart. The range is 30000 to 49999; process 123456 gets 30000 + 3456 = 33456.
        port = 30000 + static_cast<int>(QCoreApplication::applicationPid() % 20000);
        if (!runScript(QStringLiteral("start")))
            port = 0;
    }
    static void TearDownTestSuite()
    {
        // The stop action still needs the folder's path, so the server is stopped before the
        // folder is deleted.
        if (port)
            runScript(QStringLiteral("stop"));
        delete serverDir;
        serverDir = nullptr;
    }

    QTemporaryDir tmp;
    QString program;
    ScriptedDialogService dialogs;

    void SetUp() override
    {
        // Skipping here keeps the test body from running, but TearDown is still called and has to
        // cope with a setup that went no further.
        if (!port)
            GTEST_SKIP() << "servidor Firebird de teste não iniciou: " << failure.toStdString();
        // These variables may be set in the shell that starts the tests, and a password found
        // there would take precedence over the one in the settings file.
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
        program = test::makeInstallation(tmp.path());
        // The database lives where the server can reach it; the workstation
        // reaches the same folder directly.
        const QString data = program + QStringLiteral("dados/KORU_8/");
        // The first arg fills %1 with the port. The second fills both places marked %2, so the
        // workstation's path and the server's path are the same folder.
        test::writeFile(program + QStringLiteral("KORU.INI"),
                        QStringLiteral("[KORU]\r\nAno=2024\r\nServidor=127.0.0.1/%1\r\nSO_Servidor=LINUX\r\n"
                                       "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n")
                            .arg(port)
                            .arg(data)
                            .toUtf8());
        ProgramFolder::setOverride(program);
        installDialogService(&dialogs);
    }
    void TearDown() override
    {
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
        // The wrong-password test sets this variable, and the environment belongs to the whole
        // process.
        qunsetenv("ISC_PASSWORD");
    }
    // Changes a single key of the installation's settings file. It has to be called before the
    // connection is opened, because the password is needed at that moment.
    void setPassword(const QString& password)
    {
        IniFile(program + QStringLiteral("VERIXAN.INI"))
            .writeString(QStringLiteral("BANCO"), QStringLiteral("Senha"), password);
    }
};

TEST_F(FbServerTest, ReadsThroughTheServer)
{
    TDM dm;
    dm.openConnection();
    // The host and port in front of the path show that the data module chose the network address
    // and not the plain file.
    EXPECT_TRUE(dm.connectionParamsText().contains(QStringLiteral("Database=127.0.0.1/%1:").arg(port)));
    dm.openCliente();
    EXPECT_EQ(dm.clienteField(QStringLiteral("CLNT1")), QStringLiteral("PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"));
    EXPECT_EQ(dm.lookupConpla("111110200").TITCO, "Bancos Conta Movimento – Recursos Próprios");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FbServerTest, OneReadOfTheChartGivesEachCodeItsLookupsAnswer)
{
    TDM dm;
    // The last code ends in a blank on purpose: SQL equality ignores trailing blanks while
    // comparing two std::string values does not, so an answer found by plain text comparison could
    // differ from the database's.
    const std::vector<std::string> codes = {"111110200", "999999999", "622110000", "", "111110200 "};
    ChartRead chart(dm);
    chart.lookUp(codes);
    // These two checks give the loop below its worth: if codes had been looked up singly, it would
    // compare the lookup with itself.
    EXPECT_TRUE(chart.readWholeChart());
    EXPECT_EQ(chart.codesLookedUpAlone(), 0u);
    for (const std::string& code : codes) {
        const ConplaRow once = chart.answer(code);
        const ConplaRow alone = dm.lookupConpla(code);
        EXPECT_EQ(once.found, alone.found) << code;
        EXPECT_EQ(once.TITCO, alone.TITCO) << code;
        EXPECT_EQ(once.TIPO, alone.TIPO) << code;
    }
    // A fixed title guards against both ways agreeing on an empty answer.
    EXPECT_EQ(chart.answer("622110000").TITCO, "Crédito Disponível");
}

TEST_F(FbServerTest, EachLookAtTheChartSeesItAsItIsThen)
{
    TDM dm;
    dm.openConnection();
    ChartRead first(dm);
    first.lookUp({"111110200", "999999999"});
    EXPECT_TRUE(first.answer("111110200").found);
    EXPECT_FALSE(first.answer("999999999").found);

    // The change is made and committed by a separate isql process through the same server. It
    // renames a code the first look found and adds one it did not.
    const QString complaint =
        test::runIsql(QStringLiteral("127.0.0.1/%1:%2dados/KORU_8/ARQ2024/KORU2024.FDB").arg(port).arg(program),
                      QStringLiteral("UPDATE CONPLA_TCE SET TITCO = 'Renomeada' WHERE BALCO = '111110200';\n"
                                     "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('999999999', 'Nova', 'A');\n"
                                     "COMMIT;\n"));
    ASSERT_TRUE(complaint.isEmpty()) << complaint.toStdString();
    // The same data module is used again, so this fails if it kept old answers or a transaction
    // that still showed the earlier state.
    ChartRead second(dm);
    second.lookUp({"111110200", "999999999"});
    EXPECT_EQ(second.answer("111110200").TITCO, "Renomeada");
    EXPECT_EQ(second.answer("999999999").TITCO, "Nova");
    // What the first look answered stays with it.
    EXPECT_NE(first.answer("111110200").TITCO, "Renomeada");
}

TEST_F(FbServerTest, WrongPasswordIsRefusedWithFirebirdsText)
{
    setPassword(QStringLiteral("errada"));
    TDM dm;
    try {
        dm.openConnection();
        // Reached only if the wrong password was accepted.
        FAIL() << "connected with a wrong password";
    } catch (const ConnectionError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("user name and password are not defined")))
            << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("errada"))) << "password never shown";
    }
    // The failed attempt leaves the data module closed but usable, and the same object connects
    // below.
    EXPECT_FALSE(dm.connected());

    // The environment's password wins over the file's.
    qputenv("ISC_PASSWORD", "tovu");
    // The settings file still holds the wrong password, so success here can only come from the
    // environment.
    dm.openConnection();
    EXPECT_TRUE(dm.connected());
}

// A database given as a file on this machine is opened through the local
// server the settings name when it runs, as the accounting system opens it.
TEST_F(FbServerTest, FileOnThisMachineGoesThroughTheLocalServerFirst)
{
    const QString data = program + QStringLiteral("dados/KORU_8/");
    // With Servidor left empty, the data folder is a plain path on this machine and no server is
    // named for it.
    test::writeFile(program + QStringLiteral("KORU.INI"),
                    QStringLiteral("[KORU]\r\nAno=2024\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n")
                        .arg(data)
                        .toUtf8());
    // Rewrites the whole settings file with the given local server address, so the second call
    // below replaces the first address instead of adding to it.
    auto localServer = [&](const QString& address) {
        test::writeFile(program + QStringLiteral("VERIXAN.INI"),
                        QStringLiteral("[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\nServidorLocal=%1\r\n")
                            .arg(address)
                            .toUtf8());
    };
    localServer(QStringLiteral("127.0.0.1/%1").arg(port));

    TDM dm;
    dm.openCliente();
    EXPECT_EQ(dm.clienteField(QStringLiteral("MEXER")), QStringLiteral("2024"));
    KoruQuery protocol(dm.Conexao(),
                       "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    // The engine's own record of this attachment gives its protocol. TCPv4 proves that the file
    // was reached through the server, which reading the data alone would not show.
    auto rs = protocol.open();
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(QString::fromStdString(rs->value(0).text).trimmed(), QStringLiteral("TCPv4"));
    // The cursor is closed before the connection it depends on.
    rs->close();
    dm.closeConnection(); // the server's engine holds the file for itself

    // Nobody listening there: the embedded engine opens the file.
    localServer(QStringLiteral("127.0.0.1/1"));
    // A fresh data module takes the new address from the start, with nothing carried over from the
    // connection just closed.
    TDM embedded;
    embedded.openCliente();
    EXPECT_EQ(embedded.clienteField(QStringLiteral("MEXER")), QStringLiteral("2024"));
    // Falling back to the embedded engine is silent: the user gets no box about the server that
    // did not answer.
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
