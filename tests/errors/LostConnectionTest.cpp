// The handler with the real data module: the masked parameter list, and a
// lost connection to a Firebird server on the loopback that is stopped under
// a held connection and started again.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/TfrmAppException.h"
#include "support/TestSupport.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QCoreApplication>

namespace {

using vx::TfrmAppException;

const QString kLostText = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

class RealConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        program = vx::test::makeInstallation(tmp.path());
        vx::ProgramFolder::setOverride(program);
        vx::installDialogService(&dialogs);
        TfrmAppException::INSTALA_APP_EXCEPTION();
    }
    void TearDown() override
    {
        TfrmAppException::uninstall();
        vx::installDialogService(nullptr);
        vx::ProgramFolder::setOverride(QString());
    }

    QTemporaryDir tmp;
    QString program;
    vx::ScriptedDialogService dialogs;
};

// Runs scripts/fbserver.sh; true when it succeeded.
bool fbserver(const QString& action, int port, const QString& dir, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(vx::test::sourceRoot() + QStringLiteral("/scripts/fbserver.sh"), {action, QString::number(port), dir});
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The uncaught error of a database call, handed to the handler as the event
// loop would; returns whether the call failed.
template <typename F>
bool runAsCommand(F&& call)
{
    try {
        call();
        return false;
    } catch (...) {
        vx::handleUncaughtException(std::current_exception());
        return true;
    }
}

} // namespace

// The password the connection was opened with stays hidden after the setting
// is edited under the running program, as do the new setting and the
// environment's; a password that holds the user name shows no tail.
TEST_F(RealConnectionTest, ParameterListHidesEveryCredentialTheProcessKnows)
{
    vx::test::writeFile(program + QStringLiteral("VERIXAN.INI"),
                        "[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=KORUDBA8zq7x\r\n");
    vx::TDM dm;
    vx::DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
    dm.openConnection();
    ASSERT_TRUE(dm.connected());
    vx::test::writeFile(program + QStringLiteral("VERIXAN.INI"), "[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=n0va-senha\r\n");
    ASSERT_TRUE(dm.connectionParamsText().contains(QStringLiteral("Password=KORUDBA8zq7x")));

    qputenv("ISC_PASSWORD", "senha-do-ambiente");
    TfrmAppException::instance()->AppException(vx::DatabaseError("Unable to complete network request to host \"x\"."));
    qunsetenv("ISC_PASSWORD");

    ASSERT_EQ(dialogs.messages.size(), 2u);
    const QString shown = dialogs.messages[1].request.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("User_Name=***********\r\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Password=***********\r\n"))) << shown.toStdString();
    for (const char* secret : {"KORUDBA8", "zq7x", "n0va-senha", "senha-do-ambiente"})
        EXPECT_FALSE(shown.contains(QString::fromUtf8(secret))) << secret;
    EXPECT_TRUE(shown.contains(QStringLiteral("Database=")));
    EXPECT_TRUE(dm.connected()); // closed and opened again
}

TEST_F(RealConnectionTest, ServerStoppedUnderAHeldConnection)
{
    const int port = 20000 + int(QCoreApplication::applicationPid() % 20000);
    const QString serverDir = tmp.filePath(QStringLiteral("fbserver"));
    QString out;
    if (!fbserver(QStringLiteral("start"), port, serverDir, &out))
        GTEST_SKIP() << "Firebird server could not be started: " << out.toStdString();
    struct StopServer {
        int port;
        QString dir;
        ~StopServer() { fbserver(QStringLiteral("stop"), port, dir); }
    } stopAtEnd{port, serverDir};

    // The workstation reaches the database through the server.
    const QString data = program + QStringLiteral("dados/KORU_8/");
    vx::test::writeFile(program + QStringLiteral("KORU.INI"),
                        QStringLiteral("[KORU]\r\nAno=2024\r\nServidor=127.0.0.1/%1\r\nSO_Servidor=LINUX\r\n"
                                       "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n")
                            .arg(port)
                            .arg(data)
                            .toUtf8());
    vx::TDM dm;
    vx::DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
    dm.openConnection();
    ASSERT_TRUE(dm.connected());
    ASSERT_TRUE(dm.connectionParamsText().contains(QStringLiteral("127.0.0.1/%1:").arg(port)));
    dm.openCliente();

    // 1. Server down under the held connection: the engine reports a failed
    //    read or write, which is not a lost-connection text, so the message
    //    itself is shown.
    ASSERT_TRUE(fbserver(QStringLiteral("stop"), port, serverDir));
    ASSERT_TRUE(runAsCommand([&] { dm.openCliente(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].request.text.contains(QStringLiteral("the connection")))
        << dialogs.messages[0].request.text.toStdString();
    // The dead connection is dropped at once, so later commands try to open it
    // again instead of failing on the dead handle for the rest of the run.
    EXPECT_FALSE(dm.connected());

    // The next command cannot connect: the failure box, then the re-open fails
    // as well and its message is shown once; the program goes on with the
    // connection closed.
    dialogs.clear();
    ASSERT_TRUE(runAsCommand([&] { dm.openCliente(); }));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& shown : dialogs.messages)
        EXPECT_TRUE(shown.request.text.startsWith(kLostText + QStringLiteral("Unable to complete network request")))
            << shown.request.text.toStdString();
    EXPECT_FALSE(dm.connected());

    // 2. Server back: the next command opens the connection again by itself.
    ASSERT_TRUE(fbserver(QStringLiteral("start"), port, serverDir, &out)) << out.toStdString();
    dialogs.clear();
    EXPECT_FALSE(runAsCommand([&] { dm.openCliente(); }));
    EXPECT_TRUE(dm.connected());

    // 3. Down again, and back before the handler runs: the reconnect mends
    //    the connection and the data can be read again.
    ASSERT_TRUE(fbserver(QStringLiteral("stop"), port, serverDir));
    dm.closeConnection();
    std::exception_ptr lost;
    try {
        dm.openCliente();
    } catch (...) {
        lost = std::current_exception();
    }
    ASSERT_TRUE(lost);
    ASSERT_TRUE(fbserver(QStringLiteral("start"), port, serverDir, &out)) << out.toStdString();
    vx::handleUncaughtException(lost);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].request.text.startsWith(kLostText));
    EXPECT_TRUE(dm.connected());
    EXPECT_FALSE(runAsCommand([&] { dm.openCliente(); }));
    EXPECT_EQ(dm.clienteField(QStringLiteral("CGC")), QStringLiteral("46.523.015/0001-35"));
}
