// Reading and writing Windows INI files the way Windows does.
#include "core/Errors.h"
#include "ini/FileNameLookup.h"
#include "ini/IniFile.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Each test runs on its own instance, so it starts with an empty temporary folder that is deleted
// with the fixture, and no test sees another's files. Tests put raw bytes on disk, act through
// IniFile, then check either the value read back or the exact bytes left in the file. Most rules
// sit in tables whose rows run one after another on the same file name.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("TEST.INI")) const
    {
        return dir.path() + QLatin1Char('/') + name;
    }
    // Takes bytes rather than a QString so that each test decides encoding, BOM and line endings
    // itself. Calling it again with the same name replaces the earlier content, which the table
    // loops rely on.
    IniFile write(const QByteArray& bytes, const QString& name = QStringLiteral("TEST.INI"))
    {
        test::writeFile(path(name), bytes);
        return IniFile(path(name));
    }
};

// `file` built from a plain literal ends at the first NUL, so UTF-16 rows must construct the
// QByteArray with an explicit length.
struct ReadCase {
    const char* what;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

TEST_F(IniFileTest, ReadsValuesAsWindowsDoes)
{
    // No row stores this text, so getting it back proves the key was not found; `A=` must give an
    // empty string instead.
    const QString dflt = QStringLiteral("<padrao>");
    // Without a BOM, bytes that form valid UTF-8 are read as such and others as WIN1252: E7 E3 is
    // no UTF-8 sequence, so it becomes "çã". The bytes 96 and 80 tell WIN1252 from Latin-1, where
    // they are control characters, not "–" and "€". The search stops at the first matching
    // section, so B in a second [K] stays invisible. Quotes go only as a pair, and the blanks
    // inside them survive.
    const std::vector<ReadCase> cases = {
        {"plain", "[KORU]\r\nAno=2024\r\n", "KORU", "Ano", QStringLiteral("2024")},
        {"names ignore case", "[koru]\r\nANO=2024\r\n", "KORU", "ano", QStringLiteral("2024")},
        {"blanks around everything", "  [ KORU ]  \r\n\t Ano \t=  2024  \t\r\n", "KORU", "Ano", QStringLiteral("2024")},
        {"blanks inside the value stay", "[K]\nCaminho = C:\\Meus Dados\\KORU_8\\ \n", "K", "Caminho",
         QStringLiteral("C:\\Meus Dados\\KORU_8\\")},
        {"empty value", "[K]\nA=\n", "K", "A", QString()},
        {"missing key", "[K]\nA=1\n", "K", "B", dflt},
        {"missing section", "[K]\nA=1\n", "X", "A", dflt},
        {"key of another section", "[K]\nA=1\n[L]\nB=2\n", "K", "B", dflt},
        {"key before any section", "A=1\n[K]\n", "K", "A", dflt},
        {"first of duplicate keys", "[K]\nA=1\nA=2\n", "K", "A", QStringLiteral("1")},
        {"first of duplicate sections", "[K]\nA=1\n[K]\nA=2\nB=3\n", "K", "B", dflt},
        {"comment line is no key", "[K]\n;A=1\n", "K", "A", dflt},
        {"unknown lines ignored", "[K]\ngarbage line\nA=1\n", "K", "A", QStringLiteral("1")},
        {"equals sign in value", "[K]\nA=x=y\n", "K", "A", QStringLiteral("x=y")},
        {"quotes removed", "[K]\nA=\" dois \"\n", "K", "A", QStringLiteral(" dois ")},
        {"single quote kept", "[K]\nA=\"x\n", "K", "A", QStringLiteral("\"x")},
        {"last line without ending", "[K]\nA=7", "K", "A", QStringLiteral("7")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[K]\r\nA=S\xC3\xA3o\r\n", "K", "A", QStringLiteral("São")},
        {"UTF-8 without BOM", "[K]\nA=Jos\xC3\xA9\n", "K", "A", QStringLiteral("José")},
        {"WIN1252 bytes", "[K]\nA=Concei\xE7\xE3o \x96 \x80\n", "K", "A", QStringLiteral("Conceição – €")},
        {"UTF-16 (little end first), as Notepad saves \"Unicode\"",
         QByteArray("\xFF\xFE[\0K\0]\0\r\0\n\0A\0=\0S\0\xE3\0o\0\r\0\n\0", 24), "K", "A", QStringLiteral("São")},
        {"UTF-16 (big end first)", QByteArray("\xFE\xFF\0[\0K\0]\0\n\0A\0=\x20\xAC", 16), "K", "A",
         QStringLiteral("€")},
        {"empty file", "", "K", "A", dflt},
    };
    for (const ReadCase& c : cases) {
        IniFile ini = write(c.file);
        // A null and an empty QString compare equal, so the empty value row accepts either. EXPECT
        // lets the remaining rows run after a failure, and `what` names the row.
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), dflt), c.expected) << c.what;
    }
}

TEST_F(IniFileTest, MissingFileReadsDefaults)
{
    IniFile ini(path(QStringLiteral("NADA.INI")));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString(QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("K"), QStringLiteral("A")));
}

TEST_F(IniFileTest, ReadsAgainAtEveryCall)
{
    IniFile ini = write("[K]\nA=1\n");
    EXPECT_EQ(ini.readString(QStringLiteral("K"), QStringLiteral("A")), QStringLiteral("1"));
    // Changes the file behind the live object. Both contents have the same length, so a cache that
    // checked only the file size would still answer 1.
    test::writeFile(ini.path(), "[K]\nA=2\n");
    EXPECT_EQ(ini.readString(QStringLiteral("K"), QStringLiteral("A")), QStringLiteral("2"));
}

// `before` and `after` are whole files, so a change to any other line, line ending or BOM fails
// the row.
struct WriteCase {
    const char* what;
    QByteArray before;
    const char* section;
    const char* key;
    QString value;
    QByteArray after;
};

TEST_F(IniFileTest, WritesOneKeyAndKeepsEveryOtherLine)
{
    // A replaced line keeps the file's spelling of the key but loses its blanks: `  xsdoficial =
    // C:\velho  ` becomes `xsdoficial=/novo` although the caller passes XSDOFICIAL. An added key
    // goes before the blank line that closes its section and takes the file's own line ending. Ω
    // has no WIN1252 byte, so the whole file is converted and the old E9 turns into C3 A9. In the
    // UTF-16 row the digit is written \x31 because \01 would be read as a single octal escape.
    const std::vector<WriteCase> cases = {
        {"replaced in place, other lines untouched",
         "; comentario\r\n[PATH]\r\n  xsdoficial =  C:\\velho  \r\nOutra = 1\r\n\r\n[X]\r\nY=2\r\n", "path",
         "XSDOFICIAL", QStringLiteral("/novo"),
         "; comentario\r\n[PATH]\r\nxsdoficial=/novo\r\nOutra = 1\r\n\r\n[X]\r\nY=2\r\n"},
        {"only the first of duplicate keys", "[K]\nA=1\nA=2\n", "K", "A", QStringLiteral("9"), "[K]\nA=9\nA=2\n"},
        {"added after the section's last key", "[K]\nA=1\n\n[L]\nB=2\n", "K", "C", QStringLiteral("3"),
         "[K]\nA=1\nC=3\n\n[L]\nB=2\n"},
        {"added to a section at the end without line ending", "[K]\nA=1", "K", "C", QStringLiteral("3"),
         "[K]\nA=1\nC=3\n"},
        {"new section appended", "[K]\r\nA=1\r\n", "PATH", "XSDOFICIAL", QStringLiteral("/x"),
         "[K]\r\nA=1\r\n[PATH]\r\nXSDOFICIAL=/x\r\n"},
        {"new section after text without line ending", "[K]\nA=1", "P", "X", QStringLiteral("y"),
         "[K]\nA=1\n[P]\nX=y\n"},
        {"WIN1252 file stays WIN1252", "[K]\r\nNome=Jos\xE9\r\nA=1\r\n", "K", "A", QStringLiteral("Conceição"),
         "[K]\r\nNome=Jos\xE9\r\nA=Concei\xE7\xE3o\r\n"},
        {"UTF-8 file stays UTF-8", "[K]\nNome=Jos\xC3\xA9\nA=1\n", "K", "A", QStringLiteral("ção"),
         "[K]\nNome=Jos\xC3\xA9\nA=\xC3\xA7\xC3\xA3o\n"},
        {"BOM kept", "\xEF\xBB\xBF[K]\r\nA=1\r\n", "K", "A", QStringLiteral("é"), "\xEF\xBB\xBF[K]\r\nA=\xC3\xA9\r\n"},
        {"UTF-16 file stays UTF-16", QByteArray("\xFF\xFE[\0K\0]\0\n\0A\0=\0\x31\0\n\0", 18), "K", "A",
         QStringLiteral("é"), QByteArray("\xFF\xFE[\0K\0]\0\n\0A\0=\0\xE9\0\n\0", 18)},
        {"text outside WIN1252 switches to UTF-8", "[K]\nNome=Jos\xE9\n", "K", "A", QStringLiteral("Ω"),
         "[K]\nNome=Jos\xC3\xA9\nA=\xCE\xA9\n"},
    };
    for (const WriteCase& c : cases) {
        IniFile ini = write(c.before);
        ini.writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.value);
        EXPECT_EQ(test::readFile(ini.path()), c.after) << c.what;
        // Reading through the object that wrote also shows that the new text decodes properly,
        // including after a switch of encoding.
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.value) << c.what;
    }
}

TEST_F(IniFileTest, WritingCreatesTheFile)
{
    IniFile ini(path(QStringLiteral("AUDESP.INI")));
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), QStringLiteral("/dados/xsd"));
    // With no existing lines to follow, the new file gets CRLF endings.
    EXPECT_EQ(test::readFile(ini.path()), QByteArray("[PATH]\r\nXSDOFICIAL=/dados/xsd\r\n"));
    // Hidden files are counted too, since a leftover temporary file with a leading dot would
    // otherwise go unnoticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary file left";
}

TEST_F(IniFileTest, RefusesWhatCannotBeStoredAndLeavesTheFileAlone)
{
    const QByteArray before("[K]\nA=1\n");
    IniFile ini = write(before);
    struct Bad {
        QString section, key, value;
    };
    // Each row would read back as something else: a line break splits the value over two lines,
    // `A=B` with value 1 would come back as key A with value `B=1`, and `K]` would close the
    // header early. Empty section and key names are refused as well.
    const std::vector<Bad> bad = {
        {QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("linha1\nlinha2")},
        {QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("x\ry")},
        {QStringLiteral("K"), QStringLiteral("A=B"), QStringLiteral("1")},
        {QStringLiteral("K"), QString(), QStringLiteral("1")},
        {QStringLiteral("K]"), QStringLiteral("A"), QStringLiteral("1")},
        {QString(), QStringLiteral("A"), QStringLiteral("1")},
    };
    for (const Bad& b : bad) {
        try {
            ini.writeString(b.section, b.key, b.value);
            // Records the failure without leaving the loop, so the file check below runs whether
            // or not the call threw.
            ADD_FAILURE() << "accepted " << b.key.toStdString();
        } catch (const AppError& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
        }
        // Checked after every row, which also guarantees that the next one starts from the same
        // content.
        EXPECT_EQ(test::readFile(ini.path()), before);
    }
}

TEST_F(IniFileTest, UnwritableFolderRaisesInPortuguese)
{
    // The parent folders do not exist, and writing must raise an error rather than create them.
    IniFile ini(path(QStringLiteral("nao/existe/X.INI")));
    try {
        ini.writeString(QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("1"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        // Only the start of the message is fixed; what follows may vary.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo: ")));
    }
}

TEST_F(IniFileTest, FindsFilesWithoutRegardToCase)
{
    write("[KORU]\nAno=2024\n", QStringLiteral("koru.ini"));
    // On a case-sensitive file system only `koru.ini` matches directly; the other two spellings
    // need the search through the folder.
    for (const char* name : {"KORU.INI", "koru.ini", "Koru.ini"}) {
        IniFile ini = IniFile::inFolder(dir.path(), QString::fromUtf8(name));
        EXPECT_EQ(ini.readString(QStringLiteral("KORU"), QStringLiteral("ano")), QStringLiteral("2024")) << name;
        // The folder is passed with a trailing slash here and without one below, so both forms
        // have to work.
        EXPECT_TRUE(FileNameLookup::exists(dir.path() + QLatin1Char('/'), QString::fromUtf8(name))) << name;
    }
    // The exact spelling wins when both exist; a missing file keeps the caller's spelling.
    write("[KORU]\nAno=1999\n", QStringLiteral("KORU.INI"));
    // The years tell the files apart: 2024 would mean the lower-case file was chosen. Where the
    // file system ignores case, the second write replaces the first file and the answer is still
    // 1999.
    EXPECT_EQ(IniFile::inFolder(dir.path(), QStringLiteral("KORU.INI"))
                  .readString(QStringLiteral("KORU"), QStringLiteral("Ano")),
              QStringLiteral("1999"));
    EXPECT_EQ(QDir::cleanPath(FileNameLookup::find(dir.path(), QStringLiteral("AUDESP.INI"))),
              path(QStringLiteral("AUDESP.INI")));
    // `find` gives a path even for a missing file, so its result alone does not prove that the
    // file is there.
    EXPECT_FALSE(FileNameLookup::exists(dir.path(), QStringLiteral("AUDESP.INI")));
}

} // namespace
