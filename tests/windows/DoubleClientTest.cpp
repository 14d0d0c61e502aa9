// The Windows build's way to the database, under Wine: the client library
// loaded at run time is the test double of fbclient.dll beside this program
// (tests/windows/fbclient-double), whose texts come in WIN1252 as the real
// database's do; a connection it loses on demand reaches the exception
// handler, which opens it again, and the next command reads as before.
#include "core/ProgramFolder.h"
#include "data/ConplaRow.h"
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/TfrmAppException.h"
#include "firebird/FbClientLibrary.h"
#include "support/TestSupport.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace vx;

template <typename F>
bool runAsCommand(F&& call)
{
    try {
        call();
        return false;
    } catch (...) {
        handleUncaughtException(std::current_exception());
        return true;
    }
}

TEST(DoubleClient, LostConnectionGoesThroughTheHandlerAndTheNextCommandReads)
{
    // The first read of the entity finds the connection gone (once).
    test::EnvironmentScope lose("FBCLIENT_DOUBLE_LOSE_CONNECTION", "CADCLI");
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The double reads nothing of the database file; it only has to be there.
    const QString program = test::makeInstallation(tmp.path(), QStringLiteral("2024"), false);
    test::writeFile(program + QStringLiteral("dados/KORU_8/ARQ2024/KORU2024.FDB"), "stands for the year's database");
    ProgramFolder::setOverride(program);
    ScriptedDialogService dialogs;
    installDialogService(&dialogs);
    TfrmAppException::INSTALA_APP_EXCEPTION();
    {
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        dm.openConnection();
        ASSERT_TRUE(dm.connected());
        const QFileInfo client(QString::fromStdString(FbClientLibrary::file()));
        EXPECT_TRUE(client.fileName() == QStringLiteral("fbclient.dll")
                    && QFileInfo::exists(client.absolutePath() + QStringLiteral("/test_windows.exe")))
            << "not the double beside the test: " << FbClientLibrary::file();

        EXPECT_TRUE(runAsCommand([&] { dm.openCliente(); }));
        ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
        const QString shown = dialogs.messages[0].request.text;
        EXPECT_TRUE(shown.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network "
                                                     "request to host")))
            << shown.toStdString();
        EXPECT_TRUE(dm.connected()) << "the handler opens the connection again";

        dialogs.clear();
        EXPECT_FALSE(runAsCommand([&] { dm.openCliente(); })) << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dm.clienteField(QStringLiteral("CLNT1")), QStringLiteral("PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"));
        EXPECT_EQ(dm.clienteField(QStringLiteral("MEXER")), QStringLiteral("2024"));
        EXPECT_EQ(QString::fromStdString(dm.lookupConpla("111110200").TITCO),
                  QStringLiteral("Bancos Conta Movimento – Recursos Próprios"));
        EXPECT_FALSE(dm.lookupConpla("999999999").found);
        const QByteArray logo = dm.logoImage();
        EXPECT_TRUE(logo.startsWith("BM")) << logo.left(8).toHex().toStdString();
        EXPECT_EQ(logo.size(), 54 + 16 * 48);
    }
    TfrmAppException::uninstall();
    installDialogService(nullptr);
    ProgramFolder::setOverride(QString());
}

} // namespace
