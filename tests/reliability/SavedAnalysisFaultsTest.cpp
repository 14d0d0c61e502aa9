// The saved analysis under faults: a damaged file is reported and left as it
// is, a folder that cannot be written and a disk that fills while saving keep
// the analysis saved before, and the window goes on working afterwards.
#include "ledger/TFrmContabil.h"
#include "memtable/PacketFile.h"
#include "reliability/ReliabilityFixture.h"
#include "support/ChildRun.h"
#include "support/SymbolicLink.h"
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::test;

namespace {

const QString kSaved = QStringLiteral("Arquivo salvo com sucesso!!!");

class SavedAnalysisFaults : public ReliabilityFixture {
protected:
    // Saves an analysis of `rows` rows through "Salvar Dados"; returns its bytes.
    QByteArray saveAnalysis(int rows)
    {
        TFrmContabil w(nullptr);
        w.FormShow();
        fillRows(w.CdsCompara, rows);
        w.RzBitBtn4Click();
        EXPECT_EQ(dialogs.messageTexts().value(dialogs.messageTexts().size() - 1), kSaved);
        dialogs.clear();
        return readFile(w.savedAnalysisPath());
    }
};

TEST_F(SavedAnalysisFaults, TruncatedAtEveryTenthOpensEmptyAndKeepsTheFile)
{
    const QByteArray whole = saveAnalysis(40);
    const QString path = TFrmContabil(nullptr).savedAnalysisPath();
    for (int tenth = 0; tenth < 10; ++tenth) {
        SCOPED_TRACE(tenth);
        const QByteArray damaged = whole.left(whole.size() * tenth / 10);
        writeFile(path, damaged);
        dialogs.clear();
        TFrmContabil w(nullptr);
        ASSERT_FALSE(runAsCommand([&] { w.FormShow(); }));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const QString text = dialogs.messages[0].request.text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível ler a análise salva"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("o arquivo salvo não foi alterado"))) << text.toStdString();
        EXPECT_EQ(w.CdsCompara.recordCount(), 0);
        EXPECT_EQ(readFile(path), damaged);
        // The window works on: a new analysis is saved over the damaged one.
        fillRows(w.CdsCompara, 2);
        w.RzBitBtn4Click();
        EXPECT_EQ(dialogs.messageTexts().last(), kSaved);
        TFrmContabil reopened(nullptr);
        reopened.FormShow();
        EXPECT_EQ(reopened.CdsCompara.recordCount(), 2);
    }
}

// A saved analysis altered by hand: a byte that is not UTF-8 in a name makes
// it damaged (the window starts empty, the file stays as it is); widths cut
// down to one character are not applied, so every saved value comes back whole.
TEST_F(SavedAnalysisFaults, AlteredBytesAreRefusedAndAlteredWidthsCutNothing)
{
    TFrmContabil saving(nullptr);
    saving.FormShow();
    saving.CdsCompara.append();
    saving.CdsCompara.setValue("ENTIDADE", "1");
    saving.CdsCompara.setValue("CONTACONTABIL", "111110100");
    saving.CdsCompara.setValue("SALDOINICIAL1", "1250.00");
    saving.CdsCompara.setValue("SALDOINICIAL2", "1250.50");
    saving.CdsCompara.setValue("NOME_CONPLA", "Créditos a Receber");
    saving.CdsCompara.post();
    saving.RzBitBtn4Click();
    const QString path = saving.savedAnalysisPath();
    const QByteArray whole = readFile(path);
    ASSERT_TRUE(whole.contains("Cr\xC3\xA9"
                               "ditos"));

    QByteArray strayByte = whole;
    strayByte.replace("a Receber",
                      "a Rec\xE9"
                      "ber");
    writeFile(path, strayByte);
    dialogs.clear();
    {
        TFrmContabil w(nullptr);
        ASSERT_FALSE(runAsCommand([&] { w.FormShow(); }));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].request.text.contains(QStringLiteral("não é UTF-8 válido")))
            << dialogs.messages[0].request.text.toStdString();
        EXPECT_EQ(w.CdsCompara.recordCount(), 0);
        EXPECT_EQ(readFile(path), strayByte);
    }

    QByteArray narrowed = whole;
    for (const char* column : {"SALDOINICIAL1", "SALDOINICIAL2", "CONTACONTABIL"}) {
        const QByteArray field = QByteArray("attrname=\"") + column + "\" fieldtype=\"string\" WIDTH=\"";
        const int at = narrowed.indexOf(field);
        ASSERT_GE(at, 0) << column;
        const int end = narrowed.indexOf('"', at + field.size());
        narrowed.replace(at + field.size(), end - at - field.size(), "1");
    }
    writeFile(path, narrowed);
    dialogs.clear();
    TFrmContabil w(nullptr);
    ASSERT_FALSE(runAsCommand([&] { w.FormShow(); }));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join('|').toStdString();
    ASSERT_EQ(w.CdsCompara.recordCount(), 1);
    EXPECT_EQ(w.CdsCompara.value("CONTACONTABIL"), "111110100");
    EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL1"), "1250.00");
    EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL2"), "1250.50");
    w.MES = FileSlot::Second;
    w.btnanaliseClick();
    EXPECT_EQ(w.CdsCompara.value("SITUACAO"), "DF");
}

// Saving into a data folder that cannot be written: a path whose parent is a
// regular file (which stops root too), and a read-only mount where allowed.
TEST_F(SavedAnalysisFaults, UnwritableDataFolderKeepsTheTableAndTellsWhy)
{
    const QString folder = dataFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    writeFile(folder.chopped(1), "não é uma pasta");

    TFrmContabil w(nullptr);
    w.FormShow();
    fillRows(w.CdsCompara, 3);
    ASSERT_TRUE(runAsCommand([&] { w.RzBitBtn4Click(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].request.text;
    EXPECT_TRUE(text.contains(QStringLiteral("Não foi possível gravar o arquivo"))) << text.toStdString();
    EXPECT_FALSE(dialogs.messageTexts().contains(kSaved));
    EXPECT_EQ(w.CdsCompara.recordCount(), 3);
    EXPECT_FALSE(dialogs.waitVisible());

    // Once the folder is there again, the same window saves.
    QFile::remove(folder.chopped(1));
    ASSERT_TRUE(QDir().mkpath(folder));
    dialogs.clear();
    ASSERT_FALSE(runAsCommand([&] { w.RzBitBtn4Click(); }));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kSaved});
}

TEST_F(SavedAnalysisFaults, ReadOnlyMountKeepsTheAnalysisSavedBefore)
{
    const QByteArray before = saveAnalysis(5);
    const QString folder = dataFolder();
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"), folder, folder});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        GTEST_SKIP() << "no permission for a read-only mount here: " << mount.readAll().toStdString();
    struct Unmount {
        QString folder;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {folder}); }
    } unmountAtEnd{folder};
    // A bind mount made without "ro" by older mount programs: make it read-only.
    QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder});
    if (QFile probe(folder + QStringLiteral("sonda")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "the mount is still writable";
    }

    TFrmContabil w(nullptr);
    w.FormShow();
    fillRows(w.CdsCompara, 7);
    ASSERT_TRUE(runAsCommand([&] { w.RzBitBtn4Click(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].request.text.contains(QStringLiteral("Não foi possível gravar o arquivo")))
        << dialogs.messages[0].request.text.toStdString();
    EXPECT_EQ(readFile(w.savedAnalysisPath()), before);
    EXPECT_EQ(w.CdsCompara.recordCount(), 12);
}

// The disk fills while the analysis is written: a child process saves under a
// file size limit (the signal that limit sends is ignored, as a full disk
// sends none); the analysis saved before must stay whole and no temporary
// file may be left.
TEST_F(SavedAnalysisFaults, DiskFullWhileSavingKeepsTheAnalysisSavedBefore)
{
    const QByteArray before = saveAnalysis(3);
    const QString folder = dataFolder();
    const QStringList namesBefore = entries(folder);

    const ChildRun run = runInChild(
        [&]() -> std::string {
            limitFileSize(before.size() + 512);
            ScriptedDialogService quiet;
            installDialogService(&quiet);
            try {
                TFrmContabil w(nullptr);
                w.FormShow();
                fillRows(w.CdsCompara, 2000);
                w.RzBitBtn4Click();
            } catch (const AppError& e) {
                return e.what();
            } catch (...) {
                return "foreign error";
            }
            return "saved";
        },
        120);
    if (!run.ran)
        GTEST_SKIP() << "no child process under a file-size limit here";
    ASSERT_TRUE(run.exited) << "the saving process died instead of reporting";
    const std::string& outcome = run.said;

    EXPECT_NE(outcome.find("Não foi possível gravar o arquivo"), std::string::npos) << outcome;
    EXPECT_NE(outcome.find("disco cheio"), std::string::npos) << outcome;
    EXPECT_EQ(readFile(TFrmContabil(nullptr).savedAnalysisPath()), before);
    EXPECT_EQ(entries(folder), namesBefore);
}

// A link planted in the shared data folder in place of the saved analysis:
// saving neither writes through it (to a file elsewhere) nor replaces it; the
// window says why and keeps its rows. Writing a table file straight to a
// link is refused the same way.
TEST_F(SavedAnalysisFaults, ALinkInPlaceOfTheSavedAnalysisIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString victim = elsewhere.filePath(QStringLiteral("outro.txt"));
    writeFile(victim, "arquivo de outra pessoa");
    const QString path = TFrmContabil(nullptr).savedAnalysisPath();
    QFile::remove(path);
    if (!makeSymbolicLink(victim, path))
        GTEST_SKIP() << kNoSymbolicLinks;

    TFrmContabil w(nullptr);
    ASSERT_FALSE(runAsCommand([&] { w.FormShow(); }));
    dialogs.clear();
    fillRows(w.CdsCompara, 3);
    ASSERT_FALSE(runAsCommand([&] { w.RzBitBtn4Click(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.messageTexts().join('|').toStdString();
    const QString text = dialogs.messages[0].request.text;
    EXPECT_TRUE(text.contains(QStringLiteral("é um link simbólico"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_EQ(w.CdsCompara.recordCount(), 3);

    try {
        PacketFile::write(path.toStdString(), std::string_view("<DATAPACKET/>"));
        ADD_FAILURE() << "a table file was written through a link";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("link simbólico"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readFile(victim), QByteArray("arquivo de outra pessoa"));
}

// Another program cuts the saved analysis while the window reads it: the
// bytes already read stay whole (before, the file was read through a memory
// map, and a page past its new end killed the program with SIGBUS).
TEST_F(SavedAnalysisFaults, FileCutWhileReadDoesNotEndTheProgram)
{
    const QByteArray bytes = saveAnalysis(20000);
    const std::string path = (TFrmContabil(nullptr).savedAnalysisPath()).toStdString();
    std::size_t seen = 0;
    long long sum = 0;
    PacketFile::read(path, [&](std::string_view view) {
        ASSERT_TRUE(QFile::resize(QString::fromStdString(path), 0));
        for (char c : view)
            sum += static_cast<unsigned char>(c);
        seen = view.size();
    });
    EXPECT_EQ(seen, std::size_t(bytes.size()));
    EXPECT_GT(sum, 0);
}

} // namespace
