// The handler as the event loop meets it: installation, the boxes it shows
// and the mending of a lost database connection.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/ConnectionAccess.h"
#include "errors/DebuggerFlag.h"
#include "errors/TfrmAppException.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vx::TfrmAppException;

// A connection that records what the handler does with it; opening fails as
// many times as asked.
class FakeConnection : public vx::ConnectionAccess {
public:
    // Set to false, this plays a program that has no connection to mend.
    bool exists = true;
    // The user name also stands in the database path as a folder, so masking only the User_Name
    // and Password values would still show it.
    QString params = QStringLiteral("DriverID=FB\r\nUser_Name=KORUDBA8\r\nPassword=tovu\r\n"
                                    "Database=/dados/KORUDBA8/KORU2024.FDB");
    QStringList known = {QStringLiteral("KORUDBA8"), QStringLiteral("tovu")};
    // Each failing open uses up one, and opening succeeds again at 0.
    int failingOpens = 0;
    QStringList calls;

    bool available() override { return exists; }
    QString parametersText() override { return params; }
    QStringList secrets() override { return known; }
    void close() override { calls << QStringLiteral("close"); }
    // The call is recorded before the throw, so an attempt that fails still appears in the list
    // the tests compare.
    void open() override
    {
        calls << QStringLiteral("open");
        if (failingOpens > 0) {
            --failingOpens;
            throw vx::ConnectionError("Unable to complete network request to host \"localhost\".\n"
                                      "Failed to establish a connection.");
        }
    }
};

class HandlerTest : public ::testing::Test {
protected:
    // The dialog service and the connection are in place before the handler is installed. Both are
    // members of the fixture handed over by address, so TearDown has to withdraw them before the
    // fixture is destroyed.
    void SetUp() override
    {
        vx::installDialogService(&dialogs);
        TfrmAppException::setConnectionAccess(&connection);
        TfrmAppException::INSTALA_APP_EXCEPTION();
    }
    void TearDown() override
    {
        TfrmAppException::uninstall();
        TfrmAppException::setConnectionAccess(nullptr);
        vx::installDialogService(nullptr);
        // The override is not part of the fixture, so a value forced by one test would otherwise
        // still hold in the next.
        vx::DebuggerFlag::setOverride(std::nullopt);
    }
    // Hands the error straight to the installed handler without throwing it. The parameter is the
    // base class, taken by reference so that the object keeps its real type for the handler to
    // tell the kinds apart.
    void raise(const std::exception& e) { TfrmAppException::instance()->AppException(e); }

    vx::ScriptedDialogService dialogs;
    FakeConnection connection;
};

// Both secrets become the same run of asterisks although one has eight characters and the other
// four, so the mask does not give away a length. KORU2024 stays readable because it holds neither
// secret whole.
const QString kMaskedParams = QStringLiteral("DriverID=FB\r\nUser_Name=***********\r\nPassword=***********\r\n"
                                             "Database=/dados/***********/KORU2024.FDB");
const char* const kLost = "Unable to complete network request to host \"srv\".";

} // namespace

TEST_F(HandlerTest, LostConnectionFromTheDatabaseLayerShowsMaskedParametersThenReconnects)
{
    raise(vx::DatabaseError(kLost));
    // This must be an ASSERT: the lines below index the list, and reading past its end is
    // undefined.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].request.text,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + QString::fromUtf8(kLost));
    EXPECT_EQ(dialogs.messages[1].request.text, kMaskedParams);
    EXPECT_EQ(dialogs.messages[1].request.caption, QStringLiteral("Atenção"));
    // The close has to come before the open, and the list comparison checks the order as well as
    // the number of calls.
    EXPECT_EQ(connection.calls, (QStringList{QStringLiteral("close"), QStringLiteral("open")}));
}

// The parameter list is shown only for an error raised by the database layer:
// any other text may come from a file (a file name, an entity's text), and a
// file must not be able to make the program show the connection's settings.
TEST_F(HandlerTest, LostConnectionReconnectsByKindWithOrWithoutParameterBox)
{
    struct Case {
        const char* name;
        // Each case builds its own error inside a function because a std::exception member would
        // slice off the derived type, which is what decides the number of boxes here. The
        // temporary lives until the handler returns.
        std::function<void()> raise;
        size_t boxes;
    };
    const Case cases[] = {
        {"connection layer", [&] { raise(vx::ConnectionError(kLost)); }, 1},
        {"database layer dataset error", [&] { raise(vx::DatabaseError(kLost)); }, 2},
        {"in-memory table error", [&] { raise(vx::DatasetError(kLost)); }, 1},
        {"file error", [&] { raise(vx::AppError(std::string("Arquivo /tmp/") + kLost + ".xml")); }, 1},
        {"other error", [&] { raise(std::runtime_error(kLost)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so boxes and calls left from the case before would be
        // counted again.
        dialogs.clear();
        connection.calls.clear();
        c.raise();
        EXPECT_EQ(dialogs.messages.size(), c.boxes);
        // Only the failure box: the parameter list is not shown.
        if (c.boxes == 1)
            EXPECT_FALSE(dialogs.messages[0].request.text.contains(QStringLiteral("Password=")));
        // The reconnect is expected for every kind in the table; only the number of boxes differs.
        EXPECT_EQ(connection.calls, (QStringList{QStringLiteral("close"), QStringLiteral("open")}));
    }
}

TEST_F(HandlerTest, WithoutDataModuleOnlyTheFailureIsShown)
{
    // The same error gives two boxes and a reconnect when the connection exists, so the missing
    // box and the empty call list come from this flag alone.
    connection.exists = false;
    raise(vx::DatabaseError(kLost));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(connection.calls.isEmpty());
}

TEST_F(HandlerTest, ReopenThatFailsIsShownOnceAndLeavesTheHandlerUsable)
{
    // Five failures are more than the single attempt expected, so a handler that kept trying would
    // fail again and leave extra calls and boxes.
    connection.failingOpens = 5;
    raise(vx::ConnectionError(kLost));
    // The failure box, then the re-open's own failure once; no second reconnect.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(
        dialogs.messages[1].request.text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable")));
    // A single close and open shows that the error thrown by the re-open did not start another
    // round.
    EXPECT_EQ(connection.calls, (QStringList{QStringLiteral("close"), QStringLiteral("open")}));

    // The next lost connection is mended again, now that the server is back.
    connection.failingOpens = 0;
    // Both records are emptied so that the checks below count only the second error.
    connection.calls.clear();
    dialogs.clear();
    raise(vx::ConnectionError(kLost));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(connection.calls, (QStringList{QStringLiteral("close"), QStringLiteral("open")}));
}

// Empty secrets must be skipped, since an empty search text matches everywhere. In the overlap
// case, replacing "abcd" alone would leave "ef" readable; the two ranges are joined instead, and
// the result is one mask, not two.
TEST(HandlerMasking, EverySecretIsHiddenWholeLongestFirst)
{
    struct Case {
        const char* params;
        QStringList secrets;
        const char* expected;
    };
    const Case cases[] = {
        {"User_Name=SYSDBA\r\nPassword=key", {"SYSDBA", "key"}, "User_Name=***********\r\nPassword=***********"},
        {"User_Name=SYSDBA\r\nPassword=key", {"", ""}, "User_Name=SYSDBA\r\nPassword=key"},
        {"User_Name=SYSDBA\r\nPassword=key", {"", "key"}, "User_Name=SYSDBA\r\nPassword=***********"},
        {"User_Name=sysdba", {"SYSDBA"}, "User_Name=sysdba"}, // case-sensitive
        {"A=ab\r\nB=b", {"ab", "b"}, "A=***********\r\nB=***********"},
        // A password that holds the user name: its tail must not show,
        // whichever order the secrets come in.
        {"User_Name=KORUDBA8\r\nPassword=KORUDBA8zq7x",
         {"KORUDBA8", "KORUDBA8zq7x"},
         "User_Name=***********\r\nPassword=***********"},
        {"Password=KORUDBA8zq7x", {"KORUDBA8zq7x", "KORUDBA8"}, "Password=***********"},
        // Overlapping secrets hide their union.
        {"P=abcdef", {"abcd", "cdef"}, "P=***********"},
        // The password the connection was opened with, the current setting
        // and the environment's: all of them.
        {"Password=old\r\nX=new\r\nY=env",
         {"old", "new", "env"},
         "Password=***********\r\nX=***********\r\nY=***********"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfrmAppException::maskedParameters(QString::fromUtf8(c.params), c.secrets),
                  QString::fromUtf8(c.expected))
            << c.params;
}

TEST_F(HandlerTest, MemoryAccessErrorIsShownOnlyUnderADebugger)
{
    vx::DebuggerFlag::setOverride(false);
    raise(vx::AccessViolation("Access violation at address 00000000"));
    EXPECT_TRUE(dialogs.messages.empty());
    vx::DebuggerFlag::setOverride(true);
    raise(vx::AccessViolation("Access violation at address 00000000"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Only the end is compared: the error's own text must close the message after two carriage
    // returns, whatever introduces it.
    EXPECT_TRUE(dialogs.messages[0].request.text.endsWith(QStringLiteral("\r\rAccess violation at address 00000000")));
}

TEST(HandlerEntry, UncaughtErrorsReachTheInstalledHandlerOrAPlainBox)
{
    vx::ScriptedDialogService dialogs;
    vx::installDialogService(&dialogs);
    // An earlier test may have left a handler installed, and the first half of this test needs the
    // path without one.
    TfrmAppException::uninstall();
    ASSERT_EQ(TfrmAppException::instance(), nullptr);

    vx::handleUncaughtException(std::make_exception_ptr(vx::DatasetError("Key violation")));
    vx::handleUncaughtException(std::make_exception_ptr(42)); // not a std::exception
    vx::handleUncaughtException(nullptr);
    // Three calls give two boxes, because a null exception pointer carries no error and is passed
    // over.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].request.text, QStringLiteral("Key violation"));
    EXPECT_EQ(dialogs.messages[0].request.icon, vx::MsgIcon::Error);
    // A thrown int has no text of its own, so here it is enough that the box is not empty.
    EXPECT_FALSE(dialogs.messages[1].request.text.isEmpty());

    TfrmAppException::INSTALA_APP_EXCEPTION();
    TfrmAppException* first = TfrmAppException::instance();
    TfrmAppException::INSTALA_APP_EXCEPTION();
    // A second installation keeps the existing object, so a pointer obtained earlier stays valid.
    EXPECT_EQ(TfrmAppException::instance(), first);

    dialogs.clear();
    // The same two errors as before, now with a handler: the key violation comes out translated
    // instead of raw, and the int gets a fixed wording.
    vx::handleUncaughtException(std::make_exception_ptr(vx::DatasetError("Key violation")));
    vx::handleUncaughtException(std::make_exception_ptr(42));
    // Bytes that are not UTF-8 (a server text in another code page) still give a box.
    vx::handleUncaughtException(std::make_exception_ptr(vx::DatasetError("Tab\xe7: Field '\xff\xfe not found")));
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].request.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_EQ(dialogs.messages[0].request.text,
              QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    EXPECT_EQ(dialogs.messages[1].request.text, QStringLiteral("O seguinte erro ocorreu...\rErro:Erro desconhecido."));

    TfrmAppException::uninstall();
    vx::installDialogService(nullptr);
}

TEST(HandlerEntry, InstalledByTheFirstSettingsReadUnlessServerProgram)
{
    QTemporaryDir dir;
    const QString prog = vx::test::makeInstallation(dir.path(), QStringLiteral("2024"), false);
    vx::ProgramFolder::setOverride(prog);
    struct Case {
        const char* exe;
        bool installed;
    };
    // The blank in front and the mixed case of the second name must not stop it from being
    // recognised as the server program.
    const Case cases[] = {{"LUMO_SERVIDOR.EXE", false}, {" Lumo_Servidor.exe", false}, {"VERIXDUO.EXE", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        // Each case has to start without a handler, or one installed earlier would pass for the
        // result of this read.
        TfrmAppException::uninstall();
        vx::ProgramFolder::setExecutableFileNameOverride(QString::fromUtf8(c.exe));
        // The returned folder is ignored; the call is made for its side effect of installing the
        // handler.
        vx::RETORNA_PASTA_INI(QStringLiteral("KORU.INI"));
        EXPECT_EQ(TfrmAppException::instance() != nullptr, c.installed);
    }
    // The handler and both overrides outlive this function, while the temporary folder is deleted
    // at its end, so later tests would otherwise be sent to a folder that no longer exists.
    TfrmAppException::uninstall();
    vx::ProgramFolder::setExecutableFileNameOverride(QString());
    vx::ProgramFolder::setOverride(QString());
}
