// The database server under faults, with a real Firebird server on the
// loopback: down when the program starts, stopped while a comparison window
// is open and a file is being read, and a wrong password. Every case gives a
// message, never shows the password, and the program works again once the
// server is back.
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "ledger/TFrmContabil.h"
#include "reliability/ReliabilityFixture.h"
#include <QCoreApplication>
#include <functional>
#include <utility>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vx;
using namespace vx::test;

namespace {

const QString kLost = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
const QString kPassword = QStringLiteral("Senha-De-Teste-7781");

QString sample(const char* name)
{
    return sourceRoot() + QStringLiteral("/demo/samples/") + QLatin1String(name);
}

class ConnectionFaults : public ReliabilityFixture {
protected:
    bool withDatabase() const override { return true; }

    // Points the installation at a server on the loopback at `port`.
    void useServer(int port)
    {
        const QString data = program + QStringLiteral("dados/KORU_8/");
        writeFile(program + QStringLiteral("KORU.INI"),
                  QStringLiteral("[KORU]\r\nAno=2024\r\nServidor=127.0.0.1/%1\r\nSO_Servidor=LINUX\r\n"
                                 "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n")
                      .arg(port)
                      .arg(data)
                      .toUtf8());
    }

    // Starts a private server; false (with the reason) when it cannot run here.
    bool startServer(QString* why)
    {
        port = 20000 + int((QCoreApplication::applicationPid() + 7919) % 20000);
        serverDir = tmp.filePath(QStringLiteral("fbserver"));
        if (!fbserver(QStringLiteral("start"), port, serverDir, why))
            return false;
        running = true;
        return true;
    }
    void stopServer()
    {
        fbserver(QStringLiteral("stop"), port, serverDir);
        running = false;
    }
    void TearDown() override
    {
        if (running)
            stopServer();
        ReliabilityFixture::TearDown();
    }

    void expectNoPassword()
    {
        for (const QString& text : dialogs.messageTexts())
            EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    }

    int port = 0;
    QString serverDir;
    bool running = false;
};

// A port on the loopback where nothing listens: one the system hands out, then frees.
int closedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int p = 1;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        p = ntohs(addr.sin_port);
    if (fd >= 0)
        close(fd);
    return p;
}

TEST_F(ConnectionFaults, ServerDownAtStartUp)
{
    writeFile(program + QStringLiteral("VERIXAN.INI"),
              ("[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=" + kPassword + "\r\n").toUtf8());
    useServer(closedPort());
    TDM dm;
    DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
    try {
        dm.openConnection();
        FAIL() << "the connection opened without a server";
    } catch (const ConnectionError& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to complete network request"), std::string::npos) << e.what();
        handleUncaughtException(std::current_exception());
    }
    EXPECT_FALSE(dm.connected());
    // The lost-connection box, then the failed re-open's own box; no more.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const QString& text : dialogs.messageTexts())
        EXPECT_TRUE(text.startsWith(kLost)) << text.toStdString();
    expectNoPassword();
}

TEST_F(ConnectionFaults, WrongPasswordIsRefusedWithoutShowingIt)
{
    QString why;
    if (!startServer(&why))
        GTEST_SKIP() << "Firebird server could not be started: " << why.toStdString();
    useServer(port);
    writeFile(program + QStringLiteral("VERIXAN.INI"),
              ("[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=" + kPassword + "\r\n").toUtf8());
    TDM dm;
    DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
    EXPECT_TRUE(runAsCommand([&] { dm.openConnection(); }));
    EXPECT_FALSE(dm.connected());
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("password")))
        << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    expectNoPassword();

    // The right password, written by the administrator: the same data module connects.
    writeFile(program + QStringLiteral("VERIXAN.INI"), "[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n");
    dialogs.clear();
    EXPECT_FALSE(runAsCommand([&] { dm.openConnection(); }));
    EXPECT_TRUE(dm.connected());
}

TEST_F(ConnectionFaults, ServerStoppedWhileAComparisonRuns)
{
    QString why;
    if (!startServer(&why))
        GTEST_SKIP() << "Firebird server could not be started: " << why.toStdString();
    useServer(port);
    TDM dm;
    DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
    dm.openConnection();
    ASSERT_TRUE(dm.connected());

    TFrmContabil w(&dm);
    w.FormShow();
    w.EdtArq1 = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    ASSERT_FALSE(runAsCommand([&] { w.BtnOkClick(); }));
    const int rowsAfterFirst = w.CdsCompara.recordCount();
    ASSERT_GT(rowsAfterFirst, 0);

    // The server goes away under the open window; the next file needs the
    // database (exercise year, chart of accounts).
    stopServer();
    dialogs.clear();
    w.EdtArq1 = sample("Balancete_conta_contabil_marco_2024_gerado.xml");
    EXPECT_TRUE(runAsCommand([&] { w.BtnOkClick(); }));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(w.CdsCompara.recordCount(), rowsAfterFirst);
    EXPECT_FALSE(dialogs.waitVisible());

    // Still down: a further try says the connection failed.
    dialogs.clear();
    EXPECT_TRUE(runAsCommand([&] { w.BtnOkClick(); }));
    EXPECT_TRUE(dialogs.messageTexts().join(QLatin1Char('|')).contains(kLost))
        << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();

    // The server is back: the same window reads the file and compares.
    ASSERT_TRUE(startServer(&why)) << why.toStdString();
    dialogs.clear();
    EXPECT_FALSE(runAsCommand([&] { w.BtnOkClick(); })) << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(slotText(w.MES), QStringLiteral("2"));
    EXPECT_TRUE(dm.connected());
}

// Stops the server when a merge puts up its wait dialog: the file has been
// checked and read, and the merge is about to look at the chart.
class StopAtMerge : public ScriptedDialogService {
public:
    std::function<void()> stop;
    void waitShow(const QString& caption) override
    {
        ScriptedDialogService::waitShow(caption);
        if (caption == QStringLiteral("Inserindo Informações") && stop)
            std::exchange(stop, nullptr)();
    }
};

TEST_F(ConnectionFaults, ServerStoppedWhenTheMergeLooksAtTheChart)
{
    QString why;
    if (!startServer(&why))
        GTEST_SKIP() << "Firebird server could not be started: " << why.toStdString();
    useServer(port);
    StopAtMerge stopper;
    installDialogService(&stopper);
    TDM dm;
    DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
    dm.openConnection();

    TFrmContabil w(&dm);
    w.FormShow();
    w.EdtArq1 = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    ASSERT_FALSE(runAsCommand([&] { w.BtnOkClick(); }));
    const int rowsAfterFirst = w.CdsCompara.recordCount();
    ASSERT_GT(rowsAfterFirst, 0);

    // The second file lists an account the first did not: its merge looks at
    // the chart, and the server is gone by then.
    stopper.clear();
    stopper.stop = [this] { stopServer(); };
    w.EdtArq1 = sample("Balancete_conta_contabil_marco_2024_gerado.xml");
    EXPECT_TRUE(runAsCommand([&] { w.BtnOkClick(); }));
    EXPECT_FALSE(running) << "the server was stopped by the merge's wait dialog";
    ASSERT_FALSE(stopper.messages.empty()) << "the handler reports the failure";
    EXPECT_EQ(w.CdsCompara.recordCount(), rowsAfterFirst) << "the comparison so far is kept";
    EXPECT_TRUE(w.CdsArq1.empty()) << "the file's rows are let go";
    EXPECT_FALSE(stopper.waitVisible());

    // The server is back: the same window reads the file again and compares,
    // the new account with an empty name (it is not in the chart).
    ASSERT_TRUE(startServer(&why)) << why.toStdString();
    stopper.clear();
    EXPECT_FALSE(runAsCommand([&] { w.BtnOkClick(); })) << stopper.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(w.CdsCompara.recordCount(), rowsAfterFirst);
    EXPECT_TRUE(dm.connected());
    installDialogService(&dialogs);
}

} // namespace
