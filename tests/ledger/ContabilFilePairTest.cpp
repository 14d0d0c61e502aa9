// What the ledger-account window says of the files it compares: file 2 is
// checked against file 1 before it is merged, the window keeps the names,
// months and years of both (also through a save and a reload), and the merge
// and the reload show how far they have got.
#include "ledger/LedgerTestBase.h"
#include <QFile>
#include <QFileInfo>

using namespace vx;
using namespace vx::test;

namespace {

// Keeps each progress text in the order reported, and forwards the call first so that the scripted
// service still does its own work.
class ProgressRecorder : public ScriptedDialogService {
public:
    void waitProgress(qint64 done, qint64 total, const QString& text) override
    {
        ScriptedDialogService::waitProgress(done, total, text);
        texts << text;
    }
    QStringList texts;
};

class ContabilFilePairTest : public LedgerTestBase {
protected:
    // A ledger file of `month` (and `entity`, when given) with two accounts.
    QString monthFile(const QString& name, const QByteArray& month, const QByteArray& entity = {},
                      const QByteArray& saldo = "1.00")
    {
        QByteArray text = ledgerXml(record("1", "111", saldo) + record("1", "222"));
        // The replacement needs the exact month element that ledgerXml writes: QByteArray::replace
        // changes nothing when the text is not found, and the file would then stay in month 3.
        // Month "4" with entity "1" gives the month element followed directly by an entity
        // element; an empty entity adds none.
        text.replace("<gen:MesExercicio>3</gen:MesExercicio>",
                     "<gen:MesExercicio>" + month + "</gen:MesExercicio>"
                         + (entity.isEmpty() ? QByteArray() : "<gen:Entidade>" + entity + "</gen:Entidade>"));
        return xmlFile(name, text);
    }

    // The comparison table as text, to tell that nothing of a file was merged.
    static std::string comparison(Window& w)
    {
        // Rows are joined in table order and fields in the map's alphabetical order, as
        // "CONTACONTABIL=...;SALDOINICIAL1=...;SALDOINICIAL2=...;". Only these three fields are
        // watched, so a change in another column does not show here.
        std::string all;
        for (const auto& row : rows(w.CdsCompara, {"CONTACONTABIL", "SALDOINICIAL1", "SALDOINICIAL2"}))
            for (const auto& [field, value] : row)
                all += field + "=" + value + ";";
        return all;
    }
};

// One window takes all the refusals in a row and then a valid file 2, which shows that a refusal
// leaves the window able to go on.
TEST_F(ContabilFilePairTest, TheSameFileAsFile2IsRefusedWithAWarning)
{
    Window w(sources());
    w.FormShow();
    const QString first = monthFile(QStringLiteral("aceito.xml"), "3");
    const QString copy = dir.path() + QStringLiteral("/copia.xml");
    ASSERT_TRUE(QFile::copy(first, copy));
    insert(w, first);
    takeMessages();
    const std::string before = comparison(w);

    // Three forms of one file: the same path, the same file reached through "..", such as
    // /tmp/x/../x/aceito.xml, and a copy under another name. The copy shows that content counts as
    // well as the path, and the warning names file 1 even when copia.xml was given.
    for (const QString& again : {first, dir.path() + QStringLiteral("/../") + QFileInfo(dir.path()).fileName()
                                            + QStringLiteral("/aceito.xml"),
                                 copy}) {
        insert(w, again);
        EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("O arquivo informado é o mesmo já inserido como "
                                                              "arquivo 1 (aceito.xml).\rInforme o arquivo gerado "
                                                              "agora para comparar com ele.")}))
            << again.toStdString();
        // MES still at First means that the next insertion is again taken as file 2.
        EXPECT_EQ(w.MES, FileSlot::First);
        EXPECT_EQ(comparison(w), before);
        EXPECT_FALSE(w.files.of(2).known());
    }

    // The right file 2 is then taken as usual.
    insert(w, monthFile(QStringLiteral("gerado.xml"), "3", {}, "2.00"));
    // Account 111 has 1.00 in file 1 and 2.00 here, which gives the inconsistency message.
    EXPECT_EQ(w.MES, FileSlot::Second);
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("Arquivos com inconsistências, verifique!!!")}));
}

TEST_F(ContabilFilePairTest, AFile2OfAnotherMonthOrEntityIsMergedOnlyIfTheUserSaysSo)
{
    // File 1 is month 3 of entity 1, and each case changes just one of the two, so the question
    // can only be about that one. The month is shown with two digits and its year: "3" becomes
    // 03/2024.
    const struct {
        const char* label;
        QByteArray month2, entity2;
        QString question;
    } cases[] = {
        {"another month", "4", "1",
         QStringLiteral("Os arquivos são de meses diferentes: 03/2024 e 04/2024. Deseja continuar?")},
        {"another entity", "3", "7", QStringLiteral("Os arquivos são de entidades diferentes: 1 e 7. Deseja continuar?")},
    };
    for (const auto& c : cases) {
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.label) + (answer == MsgAnswer::Yes ? ", yes" : ", no"));
            Window w(sources());
            w.FormShow();
            insert(w, monthFile(QStringLiteral("aceito.xml"), "3", "1"));
            // Drops what inserting file 1 said, so that messages.front() below is the question
            // about file 2.
            takeMessages();
            const std::string before = comparison(w);

            // The answer must be queued before the insertion, because the question is asked and
            // answered inside it.
            ui.queueAnswer(answer);
            insert(w, monthFile(QStringLiteral("outro.xml"), c.month2, c.entity2, "2.00"));
            // front() on an empty list is undefined, so the test stops here if no question came.
            // After Yes the merge may add messages of its own, which is why only the No branch
            // checks that there is exactly one.
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(ui.messages.front().request.text, c.question);
            EXPECT_EQ(ui.messages.front().request.buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui.messages.front().request.defaultAnswer, MsgAnswer::No);
            if (answer == MsgAnswer::No) {
                // Nothing merged; the next file is file 2 again.
                EXPECT_EQ(ui.messages.size(), 1u);
                EXPECT_EQ(w.MES, FileSlot::First);
                EXPECT_EQ(comparison(w), before);
                EXPECT_FALSE(w.files.of(2).known());
            } else {
                EXPECT_EQ(w.MES, FileSlot::Second);
                // File 2 brings 2.00 for account 111, so a merge has to alter the text taken
                // before it.
                EXPECT_NE(comparison(w), before);
                EXPECT_EQ(w.files.of(2).fileName, QStringLiteral("outro.xml"));
            }
            takeMessages();
        }
    }
}

// The windows here follow one another over the same saved file, so the order matters: the first
// writes it, the second reads it, and the last reads the table that replaced it.
TEST_F(ContabilFilePairTest, TheWindowKeepsWhatEachSlotHoldsThroughSaveAndReload)
{
    {
        // The inner block ends this window before the next one opens, so what `reopened` knows can
        // only come from the saved file.
        Window w(sources());
        w.FormShow();
        EXPECT_EQ(w.files.caption(), QString());
        const QString first = monthFile(QStringLiteral("Março aceito.xml"), "3", "1");
        insert(w, first);
        EXPECT_EQ(w.files.of(1).fileName, QStringLiteral("Março aceito.xml"));
        EXPECT_EQ(w.files.of(1).path, QFileInfo(first).absoluteFilePath());
        EXPECT_EQ(w.files.of(1).size, QFileInfo(first).size());
        EXPECT_EQ(w.files.of(1).year, QStringLiteral("2024"));
        EXPECT_EQ(w.files.of(1).entity, QStringLiteral("1"));
        // The month is written "03" here and "3" in file 1; the caption must show both as 03/2024.
        insert(w, monthFile(QStringLiteral("gerado.xml"), "03", "1", "2.00"));
        EXPECT_EQ(w.files.caption(),
                  QStringLiteral("Arquivo 1 (aceito): Março aceito.xml — 03/2024   "
                                 "Arquivo 2 (gerado): gerado.xml — 03/2024"));
        // The second taken off allows for a save time kept without milliseconds: at 10:00:05.700
        // the limit is 10:00:04.700, and a savedAt of 10:00:05 still passes.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        w.save();
        EXPECT_TRUE(w.files.savedAt >= before);
    }
    takeMessages();

    Window reopened(sources());
    reopened.FormShow();
    EXPECT_EQ(reopened.files.of(1).fileName, QStringLiteral("Março aceito.xml"));
    EXPECT_EQ(reopened.files.of(2).period(), QStringLiteral("03/2024"));
    EXPECT_TRUE(reopened.files.caption().contains(QStringLiteral("Análise salva em ")));
    EXPECT_TRUE(ui.waitCaptions.contains(QStringLiteral("Carregando Análise Salva...")));

    // A new file 1 takes slot 1; slot 2 still holds the saved file's values.
    insert(reopened, monthFile(QStringLiteral("novo.xml"), "3", "1", "5.00"));
    // With both slots filled by the reload, the next insertion starts again at slot 1, and only
    // that slot's name is replaced.
    EXPECT_EQ(reopened.files.of(1).fileName, QStringLiteral("novo.xml"));
    EXPECT_EQ(reopened.files.of(2).fileName, QStringLiteral("gerado.xml"));

    // Cleared: nothing is known any more.
    ui.queueAnswer(MsgAnswer::Yes);
    // clear() takes the Yes queued above, so the answer has to be in place before the call.
    reopened.clear();
    EXPECT_EQ(reopened.files.caption(), QString());

    // An analysis saved by an older version (no file names) still loads.
    MemTable older("CdsCompara");
    // The table uses the window's own field definitions but is saved directly, not through the
    // window's save(), so no file names go with it.
    older.setFieldDefs(TFrmContabil::comparaFields());
    older.createDataSet();
    older.append();
    older.setValue("CONTACONTABIL", "111");
    older.post();
    // Written over the analysis saved earlier, at the path where the next window looks for it.
    older.saveToFile(reopened.savedAnalysisPath().toStdString());
    Window old(sources());
    old.FormShow();
    EXPECT_EQ(old.CdsCompara.recordCount(), 1);
    // The row loads and the caption stays empty: missing names are no reason to refuse the
    // analysis.
    EXPECT_EQ(old.files.caption(), QString());
}

TEST_F(ContabilFilePairTest, TheMergeShowsHowManyRowsItHasInserted)
{
    ProgressRecorder recorder;
    // Installed before the window is built, in place of the fixture's ui, so that all of its
    // progress reports reach the recorder.
    installDialogService(&recorder);
    Window w(sources());
    w.FormShow();
    insert(w, monthFile(QStringLiteral("aceito.xml"), "3"));
    const QStringList merging = recorder.texts.filter(QStringLiteral("Inserindo Informações: "));
    ASSERT_FALSE(merging.isEmpty()) << recorder.texts.join(QStringLiteral(" | ")).toStdString();
    // filter() keeps the order of the reports, so last() is the final one. monthFile writes two
    // accounts, 111 and 222, hence 2 of 2 rows and 100%.
    EXPECT_EQ(merging.last(), QStringLiteral("Inserindo Informações: 2 de 2 linhas (100%)"));
    // The recorder is local to this test, so the fixture's service is put back before it goes out
    // of scope.
    installDialogService(&ui);
}

} // namespace
