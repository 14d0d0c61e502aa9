// Which settings file is read: the program folder's, or a per-user copy on a
// terminal server; and the module name that decides the error handler.
#include "core/ProgramFolder.h"
#include "errors/TfrmAppException.h"
#include "settings/Settings.h"
#include "settings/SettingsFolder.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Each test gets its own program folder and per-user folder under one temporary directory. The
// code under test finds them through the ProgramFolder overrides and the environment, both shared
// by the whole process, so SetUp() sets them and TearDown() clears them for the next test.
class SettingsFolderTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString program; // with trailing separator
    QString appData;

    void SetUp() override
    {
        // The folder above KORU_EXES has a blank in its name, so that InstallationNaming can see
        // it turned into an underscore.
        const QString folder = tmp.path() + QStringLiteral("/Prefeitura Centro/KORU_EXES/");
        appData = tmp.path() + QStringLiteral("/appdata");
        QDir().mkpath(folder);
        QDir().mkpath(appData);
        ProgramFolder::setOverride(folder);
        program = ProgramFolder::path(); // as the program names it (its own separators)
        qputenv("APPDATA", appData.toUtf8());
        // A domain other than the maker's, so that the installation's name is used only when the
        // settings file asks for it.
        qputenv("USERDOMAIN", "ESCRITORIO");
    }
    void TearDown() override
    {
        ProgramFolder::setOverride(QString());
        ProgramFolder::setExecutableFileNameOverride(QString());
        qunsetenv("APPDATA");
        qunsetenv("USERDOMAIN");
    }
    // Replaces the program folder's file only; a per-user copy made earlier stays as it was. The
    // values go in as given, so a test can pass surrounding blanks.
    void writeKoru(const QByteArray& terminal, const QByteArray& naming = "N", const QByteArray& year = "2024")
    {
        test::writeFile(program + QStringLiteral("KORU.INI"),
                        "[KORU]\r\nTERMINAL_SERVICES=" + terminal
                            + "\r\nTERMINAL_SERVICES_INSTALL_NORVALE_CIDADE_KORU_EXES=" + naming + "\r\nAno=" + year
                            + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/KORU_8/\r\n");
    }
    // The per-user folder a test expects, built here without the code under test. With an
    // installation name, that name becomes one more level between Norvale and KORU_8.
    QString userFolder(const QString& installation = {}) const
    {
        QString f = appData + QStringLiteral("/Norvale/");
        if (!installation.isEmpty())
            f += installation + QLatin1Char('/');
        return f + QStringLiteral("KORU_8/");
    }
};

TEST_F(SettingsFolderTest, TerminalModeSwitch)
{
    struct Case {
        QByteArray value;
        bool terminal;
    };
    // Blanks around the value do not count, but only a capital S alone switches the mode on: s and
    // SIM leave it off.
    const Case cases[] = {{"S", true}, {"  S  ", true}, {"s", false}, {"N", false}, {"", false}, {"SIM", false}};
    for (const Case& c : cases) {
        // The copy made for an S row would otherwise still be there for the s row and break its
        // check that no copy exists.
        QDir(appData + QStringLiteral("/Norvale")).removeRecursively();
        writeKoru(c.value);
        const QString expected = c.terminal ? userFolder() : program;
        EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), expected) << c.value.constData();
        EXPECT_EQ(QFile::exists(userFolder() + QStringLiteral("KORU.INI")), c.terminal) << c.value.constData();
    }
}

TEST_F(SettingsFolderTest, PerUserCopyIsMadeOnceAndThenKept)
{
    writeKoru("S", "N", "2024");
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), userFolder());
    EXPECT_EQ(test::readFile(userFolder() + QStringLiteral("KORU.INI")),
              test::readFile(program + QStringLiteral("KORU.INI")));
    // The path is now resolved from the copy, which at this point still agrees with the program
    // folder's file.
    EXPECT_EQ(RETORNA_CAMINHO(QStringLiteral("D")), QStringLiteral("/dados/KORU_8/ARQ2024/"));

    // Later changes of the program folder's file do not reach this user.
    writeKoru("S", "N", "2030");
    // The program folder's file says 2030 by now, so ARQ2024 can only come from the copy.
    EXPECT_EQ(RETORNA_CAMINHO(QStringLiteral("D")), QStringLiteral("/dados/KORU_8/ARQ2024/"));
    // Nothing but the copy is left in the per-user folder.
    EXPECT_EQ(QDir(userFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KORU.INI")});
}

TEST_F(SettingsFolderTest, ExistingCopyIsNeverOverwritten)
{
    writeKoru("S");
    // The copy differs from the program folder's file, whose year is 2024, so an overwrite would
    // show in the bytes compared below.
    test::writeFile(userFolder() + QStringLiteral("KORU.INI"), "[KORU]\r\nAno=1999\r\n");
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), userFolder());
    EXPECT_EQ(test::readFile(userFolder() + QStringLiteral("KORU.INI")), QByteArray("[KORU]\r\nAno=1999\r\n"));
}

TEST_F(SettingsFolderTest, CopyNeverOverwritesAndLeavesNoHalfFile)
{
    const QString source = program + QStringLiteral("KORU.INI");
    const QString target = appData + QStringLiteral("/KORU.INI");
    writeKoru("S");
    // Another instance got there first: this copy fails and keeps the other's file.
    test::writeFile(target, "[KORU]\r\nAno=1999\r\n");
    EXPECT_FALSE(SettingsFolder::copyWithoutOverwrite(source, target));
    EXPECT_EQ(test::readFile(target), QByteArray("[KORU]\r\nAno=1999\r\n"));
    // A missing source also answers false, and the listing at the end of the test proves that no
    // empty NADA.INI was left behind.
    EXPECT_FALSE(SettingsFolder::copyWithoutOverwrite(program + QStringLiteral("NADA.INI"),
                                                      appData + QStringLiteral("/NADA.INI")));
    // With the name free again, the same call that failed above must succeed.
    QFile::remove(target);
    EXPECT_TRUE(SettingsFolder::copyWithoutOverwrite(source, target));
    EXPECT_EQ(test::readFile(target), test::readFile(source));
    EXPECT_EQ(QDir(appData).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KORU.INI")});
}

TEST_F(SettingsFolderTest, InstallationNaming)
{
    // The naming switch is trimmed like the terminal one. The name comes from the folder above
    // KORU_EXES: Prefeitura Centro gives Prefeitura_Centro.
    writeKoru("S", " S ");
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), userFolder(QStringLiteral("Prefeitura_Centro")));

    // Users of the maker's own domain always get the installation's name.
    QDir(appData).removeRecursively();
    writeKoru("S", "N");
    // The switch is N now, so only the domain can bring the name in; it is matched without its
    // blanks and in any case.
    qputenv("USERDOMAIN", "  norvale ");
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), userFolder(QStringLiteral("Prefeitura_Centro")));

    // Only the folder directly above the last one counts, so /opt/Apps plays no part. Where there
    // is none above, the name is empty.
    const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("/opt/Apps/Prefeitura Centro/KORU_EXES/"), QStringLiteral("Prefeitura_Centro")},
        {QStringLiteral("/KORU_EXES/"), QString()},
        {QStringLiteral("/"), QString()},
    };
    for (const auto& [folder, name] : names)
        EXPECT_EQ(SettingsFolder::installationName(QDir::toNativeSeparators(folder)), name) << folder.toStdString();
}

TEST_F(SettingsFolderTest, FallsBackToTheProgramFolder)
{
    // Terminal mode is on throughout, so each answer of the program folder below is a fallback and
    // not the normal mode.
    writeKoru("S");
    // No APPDATA: there is no per-user place.
    qputenv("APPDATA", "   ");
    // An APPDATA of blanks only counts the same as a missing one.
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), program);
    qunsetenv("APPDATA");
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), program);

    // The per-user folder cannot be made (a file stands in its way).
    test::writeFile(tmp.path() + QStringLiteral("/bloqueio"), "x");
    qputenv("APPDATA", (tmp.path() + QStringLiteral("/bloqueio")).toUtf8());
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), program);

    // Nothing to copy: the program folder has no file of that name.
    qputenv("APPDATA", appData.toUtf8());
    // The per-user folder is usable again here; the missing source alone decides the answer.
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("OUTRO.INI")), program);
}

TEST_F(SettingsFolderTest, ModuleNameAndHandlerInstallation)
{
    // One .exe at the very end is removed, in any case, and the rest is put in small letters. So
    // exe.exe keeps its first part, and prog.exe.bak keeps its .exe because that is not the end.
    const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("VERIXDUO.EXE"), QStringLiteral("verixduo")},
        {QStringLiteral("verixduo"), QStringLiteral("verixduo")},
        {QStringLiteral("Lumo_Servidor.Exe"), QStringLiteral("lumo_servidor")},
        {QStringLiteral("exe.exe"), QStringLiteral("exe")},
        {QStringLiteral("prog.exe.bak"), QStringLiteral("prog.exe")},
    };
    for (const auto& [file, name] : names) {
        ProgramFolder::setExecutableFileNameOverride(file);
        EXPECT_EQ(NOME_MODULO(), name) << file.toStdString();
    }

    writeKoru("N");
    // Starts without a handler, whatever ran before, so that the null check below speaks only of
    // the call between them.
    TfrmAppException::uninstall();
    ProgramFolder::setExecutableFileNameOverride(QStringLiteral("LUMO_SERVIDOR.EXE"));
    // Called for its side effect: asking for the settings folder installs the handler, depending
    // on the module name. The server's name goes first, since a handler installed for VERIXDUO
    // would still be there.
    RETORNA_PASTA_INI(QStringLiteral("KORU.INI"));
    EXPECT_EQ(TfrmAppException::instance(), nullptr);
    ProgramFolder::setExecutableFileNameOverride(QStringLiteral("VERIXDUO.EXE"));
    RETORNA_PASTA_INI(QStringLiteral("KORU.INI"));
    EXPECT_NE(TfrmAppException::instance(), nullptr);
}

TEST(EnvironmentTest, ReadsVariables)
{
    qputenv("VX_TESTE_VAR", QStringLiteral("São Paulo").toLocal8Bit()); // qputenv takes the local code page
    EXPECT_EQ(LE_VARIAVEL_AMBIENTE(QStringLiteral("VX_TESTE_VAR")), QStringLiteral("São Paulo"));
    qputenv("VX_TESTE_VAR", "");
    // An empty variable and an absent one both read as an empty string.
    EXPECT_EQ(LE_VARIAVEL_AMBIENTE(QStringLiteral("VX_TESTE_VAR")), QString());
    qunsetenv("VX_TESTE_VAR");
    EXPECT_EQ(LE_VARIAVEL_AMBIENTE(QStringLiteral("VX_TESTE_VAR")), QString());
}

} // namespace
