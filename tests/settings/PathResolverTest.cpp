// Short path codes turned into folder and database paths, in server and local
// mode, as the settings of section "KORU" describe them.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "settings/KoruSettings.h"
#include "settings/PathResolver.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Expected values built with ws hold under either separator; the ones with a fixed slash or
// backslash check a separator that follows SO_Servidor instead.
const QString ws = nativeSeparator(); // separator of the workstation's own paths

// A filled Servidor sets these apart from localSettings(). The folder is a parameter so that tests
// which make folders can point it at a temporary place. derive() runs after the fields are set; a
// test that changes one of them calls it again.
KoruSettings serverSettings(const QString& workstationFolder = QStringLiteral("K:\\KORU_8\\"))
{
    KoruSettings s;
    s.Ano = QStringLiteral("2024");
    s.Servidor = QStringLiteral("dbhost");
    s.SO_Servidor = QStringLiteral("LINUX");
    s.Caminho_Base_Dados = QStringLiteral("/dados/KORU_8/");
    s.Diretorio_Servidor = workstationFolder;
    s.ServidorFOTOS = QStringLiteral("fotohost");
    s.Caminho_Base_Fotos = QStringLiteral("/fotos/");
    s.derive();
    return s;
}

// Servidor, Diretorio_Servidor and the photo fields stay empty, so paths rest on
// Caminho_Base_Dados alone, with no host prefix. `os` decides the separator: backslashes for
// WINDOWS, slashes for LINUX.
KoruSettings localSettings(const QString& os = QStringLiteral("WINDOWS"))
{
    KoruSettings s;
    s.Ano = QStringLiteral("2024");
    s.SO_Servidor = os;
    s.Caminho_Base_Dados = QStringLiteral("C:\\KORU_8\\");
    s.derive();
    return s;
}

// The code stays a plain C string so that a failing row can print it; a null `expected` compares
// equal to an empty answer.
struct CodeCase {
    const char* code;
    QString expected;
};

TEST(PathResolverTest, ServerModeCodes)
{
    const PathResolver r(serverSettings());
    const QString dir = QStringLiteral("K:\\KORU_8\\");
    // The year moves by the code's number, or by one without a number: from 2024, DA gives 2023,
    // DA2 gives 2022 and DS3 gives 2027. In B2A to B5A the number stands before the A and what
    // follows is ignored, so B3AXYZ is still 2021. Case does not count (d, da2), and an unknown or
    // empty code answers an empty path.
    const std::vector<CodeCase> cases = {
        {"D", dir + "ARQ2024" + ws},
        {"d", dir + "ARQ2024" + ws},
        {"DF", dir + "FOTOS" + ws},
        {"B", QStringLiteral("dbhost:/dados/KORU_8/ARQ2024/")},
        {"BF", QStringLiteral("fotohost:/fotos/FOTOS/KORUFOTOS.FDB")},
        {"DA", dir + "ARQ2023" + ws},
        {"da2", dir + "ARQ2022" + ws},
        {"DA2", dir + "ARQ2022" + ws},
        {"DS", dir + "ARQ2025" + ws},
        {"DS3", dir + "ARQ2027" + ws},
        {"BA", QStringLiteral("dbhost:/dados/KORU_8/ARQ2023/")},
        {"BA4", QStringLiteral("dbhost:/dados/KORU_8/ARQ2020/")},
        {"BP", QStringLiteral("dbhost:/dados/KORU_8/ARQ2025/")},
        {"BP2", QStringLiteral("dbhost:/dados/KORU_8/ARQ2026/")},
        {"BS", QStringLiteral("dbhost:/dados/KORU_8/ARQ2025/")},
        {"B2A", QStringLiteral("dbhost:/dados/KORU_8/ARQ2022/")},
        {"B3AXYZ", QStringLiteral("dbhost:/dados/KORU_8/ARQ2021/")},
        {"B4A", QStringLiteral("dbhost:/dados/KORU_8/ARQ2020/")},
        {"B5A", QStringLiteral("dbhost:/dados/KORU_8/ARQ2019/")},
        {"TB", QStringLiteral("dbhost:/dados/KORU_8/TABDEF/")},
        {"BK", QStringLiteral("/dados/KORU_8/ARQ2024/")},
        {"BKF", QStringLiteral("/fotos/FOTOS/KORUFOTOS.FDB")},
        {"BKA", QStringLiteral("/dados/KORU_8/ARQ2023/")},
        {"BKT", QStringLiteral("/dados/KORU_8/ARQ2024/TEMP/")},
        {"AP", dir},
        {"EXE", QStringLiteral("K:\\KORU_8") + ws},
        {"XYZ", QString()},
        {"", QString()},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(r.resolve(QString::fromUtf8(c.code)), c.expected) << c.code;
}

// A photo path that already names an .fdb file, in small letters and with a blank behind it, is
// taken whole: neither FOTOS nor KORUFOTOS.FDB is added and the blank stays.
TEST(PathResolverTest, ServerDetails)
{
    KoruSettings s = serverSettings();
    s.Caminho_Base_Fotos = QStringLiteral("/fotos/FOTOS2024.fdb ");
    s.SO_Servidor = QStringLiteral("linux"); // case-sensitive: not LINUX
    // serverSettings() derived from the earlier values, so the two changes above need a new
    // derive() before the resolver is built.
    s.derive();
    const PathResolver r(s);
    EXPECT_EQ(r.resolve(QStringLiteral("BF")), QStringLiteral("fotohost:/fotos/FOTOS2024.fdb "));
    EXPECT_EQ(r.resolve(QStringLiteral("BKF")), QStringLiteral("/fotos/FOTOS2024.fdb "));
    // The slash before ARQ2024 comes from the setting itself and only the closing separator is
    // added. TB instead cuts the base at KORU_8, which drops that slash, so both of its separators
    // are added backslashes.
    EXPECT_EQ(r.resolve(QStringLiteral("B")), QStringLiteral("dbhost:/dados/KORU_8/ARQ2024\\"));
    EXPECT_EQ(r.resolve(QStringLiteral("TB")), QStringLiteral("dbhost:/dados/KORU_8\\TABDEF\\"));
}

TEST(PathResolverTest, LocalModeCodes)
{
    const PathResolver r(localSettings());
    const QString base = QStringLiteral("C:\\KORU_8\\");
    // D, B and BK meet in one folder here, as there is no server side to tell apart. A code that
    // local mode does not know falls to TABDEF instead of an empty path, and that includes B5A and
    // DS, which server mode does resolve. B4A9 shows the tail ignored again: 2024 - 4 = 2020.
    const std::vector<CodeCase> cases = {
        {"D", base + "ARQ2024\\"},
        {"B", base + "ARQ2024\\"},
        {"BK", base + "ARQ2024\\"},
        {"DA", base + "ARQ2023\\"},
        {"DA3", base + "ARQ2021\\"},
        {"ba2", base + "ARQ2022\\"},
        {"B2A", base + "ARQ2022\\"},
        {"B3A", base + "ARQ2021\\"},
        {"B4A9", base + "ARQ2020\\"},
        {"AP", base},
        {"EXE", QStringLiteral("C:\\KORU_8\\")},
        {"TB", QStringLiteral("C:\\KORU_8\\TABDEF\\")},
        {"XYZ", QStringLiteral("C:\\KORU_8\\TABDEF\\")},
        {"B5A", QStringLiteral("C:\\KORU_8\\TABDEF\\")},
        {"DS", QStringLiteral("C:\\KORU_8\\TABDEF\\")},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(r.resolve(QString::fromUtf8(c.code)), c.expected) << c.code;
}

// With no year and no base only the fixed text is left, and an empty SO_Servidor is not LINUX, so
// the separator is a backslash.
TEST(PathResolverTest, LocalModeWithEmptySettings)
{
    KoruSettings s;
    s.derive();
    EXPECT_EQ(PathResolver(s).resolve(QStringLiteral("D")), QStringLiteral("ARQ\\"));
}

TEST(PathResolverTest, CutAtKoru8)
{
    // The cut drops everything behind KORU_8, its separator too. The match ignores case but the
    // answer carries capitals, so /srv/koru_8/dados/ becomes /srv/KORU_8. Text without the whole
    // marker, such as KORU_ alone, comes back unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("C:\\KORU_8\\ARQ2024\\"), QStringLiteral("C:\\KORU_8")},
        {QStringLiteral("/srv/koru_8/dados/"), QStringLiteral("/srv/KORU_8")},
        {QStringLiteral("/srv/outra/"), QStringLiteral("/srv/outra/")},
        {QStringLiteral("KORU_"), QStringLiteral("KORU_")},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(KoruSettings::cutAtKoru8(in), out) << in.toStdString();
}

TEST(PathResolverTest, NonIntegerYearOrTailRaisesConversionError)
{
    KoruSettings s = serverSettings();
    // The year is still valid here: it is the tail X, read as the number of years to go back, that
    // raises the error.
    EXPECT_THROW(PathResolver(s).resolve(QStringLiteral("DAX")), ConversionError);
    s.Ano = QStringLiteral("abc");
    s.derive();
    const PathResolver r(s);
    // Codes that paste the year as text need no number.
    EXPECT_EQ(r.resolve(QStringLiteral("B")), QStringLiteral("dbhost:/dados/KORU_8/ARQabc/"));
    // These codes calculate with the year, so each must raise the error. The text is compared as
    // well, which is why the loop catches the error itself; ADD_FAILURE does not end the test, so
    // the remaining codes still run.
    for (const char* code : {"DA", "DS", "BA", "BP2", "B2A", "BKA"}) {
        try {
            r.resolve(QString::fromUtf8(code));
            ADD_FAILURE() << code;
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), "'abc' não é um número inteiro válido") << code;
        }
    }
    // Local mode reads the tail as a whole too: 1x is refused, not taken as 1.
    const PathResolver local(localSettings());
    EXPECT_THROW(local.resolve(QStringLiteral("DA1x")), ConversionError);
}

TEST(PathResolverTest, RowsThatMakeTheirFolder)
{
    QTemporaryDir tmp;
    // The folders are really made on disk, so the workstation folder has to lie inside the
    // temporary one, which removes them at the end.
    const KoruSettings s = serverSettings(tmp.path() + QStringLiteral("/KORU_8/"));
    const PathResolver r(s);
    const QString dir = s.Diretorio_Servidor;
    const std::vector<CodeCase> cases = {
        {"BKAD", dir + "ARQ2024" + ws + "BCK" + ws},
        {"TPD", dir + "ARQ2024" + ws + "TEMP" + ws},
        {"DE", dir + "ARQ2024" + ws + "EXPORTA" + ws},
        {"DI", dir + "ARQ2024" + ws + "IMPORTA" + ws},
        {"RTM", dir + "RTM" + ws},
        {"TD", tmp.path() + "/KORU_8" + ws + "TABDEF" + ws},
    };
    for (const CodeCase& c : cases) {
        // Resolving comes before the check for the folder, because the call is what makes it.
        EXPECT_EQ(r.resolve(QString::fromUtf8(c.code)), c.expected) << c.code;
        EXPECT_TRUE(QDir(c.expected).exists()) << c.code;
    }
    // The server-side twins make the workstation's folder and answer the server's path.
    QDir(dir + "ARQ2024/BCK").removeRecursively();
    EXPECT_EQ(r.resolve(QStringLiteral("BKAB")), QStringLiteral("/dados/KORU_8/ARQ2024\\BCK\\"));
    // The loop's BKAD row had already made this folder; without the removal above, this check
    // would pass even if BKAB made nothing.
    EXPECT_TRUE(QDir(dir + "ARQ2024/BCK").exists());

    // In local mode the path answered and the folder made are the same one, here with slashes
    // because of LINUX.
    KoruSettings l = localSettings(QStringLiteral("LINUX"));
    l.Caminho_Base_Dados = tmp.path() + QStringLiteral("/local/KORU_8/");
    l.derive();
    EXPECT_EQ(PathResolver(l).resolve(QStringLiteral("TPB")), l.Caminho_Base_Dados + "ARQ2024/TEMP/");
    EXPECT_TRUE(QDir(l.Caminho_Base_Dados + "ARQ2024/TEMP/").exists());
}

TEST(PathResolverTest, FolderThatCannotBeMadeRaises)
{
    QTemporaryDir tmp;
    // A regular file stands where the base folder should be, so no folder can be made below it.
    test::writeFile(tmp.path() + QStringLiteral("/arquivo"), "x");
    const KoruSettings s = serverSettings(tmp.path() + QStringLiteral("/arquivo/"));
    const QString expected = s.Diretorio_Servidor + QStringLiteral("ARQ2024") + ws + QStringLiteral("BCK") + ws;
    try {
        PathResolver(s).resolve(QStringLiteral("BKAD"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        // The message must end with the full path asked for, ARQ2024 and BCK included, not just
        // the part that failed.
        EXPECT_EQ(e.kind(), ErrorKind::Other);
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Não é possível criar o diretório: ") + expected);
    }
}

// The resolver as the program calls it: reading the settings file of the program folder.
TEST(PathResolverTest, ReadsTheSettingsFileAtEveryCall)
{
    QTemporaryDir tmp;
    // The override holds for the whole process, so the last line of this test clears it before the
    // temporary folder goes away.
    ProgramFolder::setOverride(tmp.path());
    test::writeFile(tmp.path() + QStringLiteral("/koru.ini"),
                    "[koru]\r\nano = 2024\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/koru_8/\r\n");
    // Section and key names are found in any case ([koru], ano). D keeps the base as written,
    // while EXE passes through the cut and so shows KORU_8 in capitals.
    EXPECT_EQ(RETORNA_CAMINHO(QStringLiteral("D")), QStringLiteral("/dados/koru_8/ARQ2024/"));
    EXPECT_EQ(RETORNA_CAMINHO(QStringLiteral("EXE")), QStringLiteral("/dados/KORU_8/"));
    // The file is replaced between calls with no other signal: settings kept from the first read
    // would still give 2024 and no srv: prefix.
    test::writeFile(tmp.path() + QStringLiteral("/koru.ini"),
                    "[KORU]\r\nAno=2025\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/d/\r\n");
    EXPECT_EQ(RETORNA_CAMINHO(QStringLiteral("B")), QStringLiteral("srv:/d/ARQ2025/"));
    ProgramFolder::setOverride(QString());
}

} // namespace
