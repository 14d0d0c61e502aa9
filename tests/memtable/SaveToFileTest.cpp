// Saving never loses the previous file: the new packet replaces it only once
// it is complete; any failure raises a Portuguese message and leaves the old
// file as it was, with no temporary file left behind.
#include "TableFixtures.h"
#include "core/Errors.h"
#include "memtable/MemTable.h"
#include "support/ChildRun.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::addRow;

namespace {

// Rows differ only in the account number: three rows give 100000, 100001 and 100002. The long name
// gives the packet its bulk, as 32 characters over 2000 rows is 64,000 bytes before anything else
// is counted.
void fill(MemTable& t, int rows)
{
    t.setFieldDefs(vx::test::ledgerFields());
    t.createDataSet();
    for (int i = 0; i < rows; ++i)
        addRow(t,
               {{"ENTIDADE", "1"},
                {"CONTACONTABIL", std::to_string(100000 + i)},
                {"SALDOINICIAL1", "12345,67"},
                {"NOME_CONPLA", "CONTA DE TESTE COM NOME COMPRIDO"}});
}

// Only the fixed start of the message. Callers ask whether e.what() begins with it, so the reason
// after the colon may be worded in different ways without breaking a test.
std::string savePrefix(const QString& path)
{
    return "Não foi possível gravar o arquivo " + path.toStdString() + ": ";
}

// Hidden files are listed too, so a temporary file whose name starts with a dot would still be
// seen. Folders are left out.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SaveToFile, ReplacesTheOldFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/COMPARAMESCONTABIL.XML";
    vx::test::writeFile(path, "OLD CONTENT THAT IS LONGER THAN NOTHING");
    MemTable t("CdsCompara");
    fill(t, 3);
    t.saveToFile(path.toStdString());
    // The file must hold exactly the bytes of the in-memory packet, so a remainder of the old
    // content would show as a difference.
    EXPECT_EQ(vx::test::readFile(path).toStdString(), t.saveToString());
    EXPECT_EQ(entries(dir.path()), QStringList{"COMPARAMESCONTABIL.XML"});
}

TEST(SaveToFile, AnImpossiblePathRaisesAndCreatesNothing)
{
    QTemporaryDir dir;
    vx::test::writeFile(dir.path() + "/blocker", "a file where a folder should be");
    QDir(dir.path()).mkdir("folder");
    MemTable t("CdsCompara");
    fill(t, 2);
    // Three ways to fail: a parent that is a file, a target that is itself a folder, and a parent
    // that does not exist.
    for (const QString& path : {dir.path() + "/blocker/COMPARAMESCONTABIL.XML", dir.path() + "/folder",
                                dir.path() + "/missing/COMPARAMESCONTABIL.XML"}) {
        try {
            t.saveToFile(path.toStdString());
            ADD_FAILURE() << "saved to " << path.toStdString();
        } catch (const AppError& e) {
            // rfind with position 0 can only match at the very start, so 0 means "begins with the
            // prefix" and any other place gives npos.
            EXPECT_EQ(std::string(e.what()).rfind(savePrefix(path), 0), 0u) << e.what();
        }
    }
    // "folder" is absent from the expected list because entries() returns files only.
    EXPECT_EQ(entries(dir.path()), QStringList{"blocker"});
    EXPECT_EQ(vx::test::readFile(dir.path() + "/blocker"), "a file where a folder should be");
}

TEST(SaveToFile, AFullDiskKeepsTheOldFile)
{
    // A file size limit in a child process stands for a full disk.
    QTemporaryDir dir;
    const QString path = dir.path() + "/COMPARACORRENTEMES.XML";
    vx::test::writeFile(path, "OLD");
    const vx::test::ChildRun run = vx::test::runInChild(
        [&]() -> std::string {
            MemTable t("CdsCompara");
            fill(t, 2000);
            // Set after the table is filled and inside the child, so the parent can still write
            // its own files. The 64,000 bytes of names alone are well over 16,384, so the save
            // cannot complete.
            vx::test::limitFileSize(16384);
            try {
                t.saveToFile(path.toStdString());
            } catch (const AppError& e) {
                // A message with another beginning is returned whole, so the comparison with
                // "refused" prints what was really said.
                return std::string(e.what()).rfind(savePrefix(path), 0) == 0 ? "refused" : e.what();
            }
            return "saved";
        },
        60);
    if (!run.ran)
        GTEST_SKIP() << "no child process under a file-size limit here";
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.said, "refused");
    EXPECT_EQ(vx::test::readFile(path), "OLD");
    EXPECT_EQ(entries(dir.path()), QStringList{"COMPARACORRENTEMES.XML"});
}

TEST(SaveToFile, AReadOnlyFolderKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/COMPARAMESCONTABIL.XML";
    vx::test::writeFile(path, "OLD");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permission bits do not bind every user. If a new file can be created here all the same, the
    // folder is not read-only for this process and the test would prove nothing.
    if (QFile probe(dir.path() + "/probe"); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user may write in a read-only folder (the superuser; folders on Windows)";
    }
    MemTable t("CdsCompara");
    fill(t, 2);
    EXPECT_THROW(t.saveToFile(path.toStdString()), AppError);
    // Write permission must be back before the QTemporaryDir is destroyed, or it could not delete
    // the file inside. EXPECT_THROW does not leave the test on failure, so this line is still
    // reached.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(vx::test::readFile(path), "OLD");
}

TEST(SaveToFile, AValueXmlCannotCarryIsRefusedBeforeTheOldFileIsTouched)
{
    // The packet is written in pieces: a bad value after several megabytes of
    // good rows must still leave the old file and no temporary file behind.
    // A value that is not UTF-8 is said to be so, even when it also holds a control.
    const struct {
        std::string value;
        // Text the message must contain. In "a\xC3(" the byte C3 opens a two-byte character but
        // "(" cannot continue it, while the accented letters of the second value are valid and
        // only its 01 is at fault.
        const char* reason;
    } bad[] = {
        {"bell\x07", "caractere de controle"},
        {"a\xC3\xA7\xC3\xA3o\x01", "caractere de controle"},
        {"a\xC3(", "não formam texto UTF-8"},
        {"\x07a\xC3(", "não formam texto UTF-8"},
    };
    for (const auto& b : bad) {
        for (int goodRows : {1, 30000}) {
            QTemporaryDir dir;
            const QString path = dir.path() + "/COMPARAMESCONTABIL.XML";
            vx::test::writeFile(path, "OLD");
            MemTable t("CdsCompara");
            fill(t, goodRows);
            // The bad row goes last, so all the good rows come before it in the table.
            addRow(t, {{"CONTACONTABIL", "9"}, {"NOME_CONPLA", b.value}});
            try {
                t.saveToFile(path.toStdString());
                ADD_FAILURE() << goodRows;
            } catch (const AppError& e) {
                EXPECT_NE(std::string(e.what()).find("NOME_CONPLA"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
            }
            EXPECT_EQ(vx::test::readFile(path), "OLD") << goodRows;
            EXPECT_EQ(entries(dir.path()), QStringList{"COMPARAMESCONTABIL.XML"}) << goodRows;
            // A refused save leaves the table's rows alone: 30000 good rows and the bad one are
            // still 30001.
            EXPECT_EQ(t.totalCount(), goodRows + 1);
        }
    }
}
