// The comparison without a screen: each step's outcome and the questions it
// asks, on sources held in memory, with no database and no dialog: a message
// box reaching the dialog service fails the test.
#include "comparison/ComparisonChoices.h"
#include "comparison/ComparisonMessages.h"
#include "core/ProgramFolder.h"
#include "current/CorrenteSession.h"
#include "dialogs/DialogService.h"
#include "ledger/ContabilSession.h"
#include "support/MemorySources.h"
#include "support/NoMessages.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace vx;
using namespace vx::test;

namespace {

// Answers as set, and keeps the questions asked in order.
class TestChoices : public ComparisonChoices {
public:
    // One answer serves every yes/no question of a test, so a test that cares which question was
    // asked looks at asked as well. The default declines.
    bool answer = false;
    std::optional<QString> located; // the schema file locateSchema gives
    QStringList asked;

    bool startNewComparison() override { return note(QStringLiteral("nova comparação")); }
    bool validateFile() override { return note(QStringLiteral("validar")); }
    std::optional<QString> locateSchema(const QString& missing) override
    {
        // The answer is not used here: what the caller gets is located, which is empty unless a
        // test sets it.
        note(QStringLiteral("localizar ") + missing);
        return located;
    }
    void collectionFailed(const QString& failure, bool) override { note(QStringLiteral("falhou ") + failure); }
    bool mergeDespiteMismatch(const QString& question) override { return note(question); }
    bool clearForThirdFile() override { return note(QStringLiteral("limpar")); }
    bool replaceSavedAnalysis(bool notRead) override
    {
        // The two texts let a test tell a saved file that could not be read from one that somebody
        // changed.
        return note(notRead ? QStringLiteral("substituir não lida") : QStringLiteral("substituir alterada"));
    }

private:
    // Every question and notice passes through here, so asked holds them in order and an
    // unexpected one shows up in the comparisons.
    bool note(const QString& what)
    {
        asked << what;
        return answer;
    }
};

// A ledger with a single account, 111110100 of entity 1. The credit can change while the balances
// stay at 1.00, so two such files differ in that one column. An empty month leaves the whole
// element out, instead of writing it empty.
QByteArray ledgerFile(const QByteArray& month, const QByteArray& year = "2024",
                      const QByteArray& root = "BalanceteContabilGeral", const QByteArray& credit = "0.00")
{
    const QByteArray monthElement = month.isEmpty() ? QByteArray() : "<gen:MesExercicio>" + month + "</gen:MesExercicio>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root
        + " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\"><gen:Descritor><gen:AnoExercicio>" + year
        + "</gen:AnoExercicio>" + monthElement + "<gen:Entidade>1</gen:Entidade></gen:Descritor>"
          "<MovimentoMensal><ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>111110100</ContaContabil>"
          "<SaldoInicial>1.00</SaldoInicial><NatInicial>D</NatInicial><MovimentoDebito>0.00</MovimentoDebito>"
          "<MovimentoCredito>"
        + credit + "</MovimentoCredito><SaldoFinal>1.00</SaldoFinal><NatFinal>D</NatFinal></ContaMovimento>"
                   "</MovimentoMensal></"
        + root + ">";
}

class ComparisonSessionTest : public ::testing::Test {
protected:
    // The program folder and the dialog service are set through global calls, not through the
    // session, so they have to be in place before the sources and sessions are made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setOverride(makeInstallation(dir.path(), QStringLiteral("2024"), false));
        installDialogService(&noMessages);
        data = std::make_unique<MemorySources>(demoSchemaFolder());
    }
    // The sources go first, while the installation is still the current one. noMessages dies with
    // the fixture, so the dialog service must be taken back or the next test would find a pointer
    // to a dead object.
    void TearDown() override
    {
        data.reset();
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }

    QString file(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        writeFile(path, text);
        return path;
    }
    // The session takes the path from its EdtArq1 member, as if typed into the window's box, so it
    // has to be set before insert() is called.
    InsertionOutcome insert(ComparisonSession& s, const QString& path)
    {
        s.EdtArq1 = path;
        return s.insert(choices);
    }
    static QString fixture(const char* name) { return fixturePath(QLatin1String(name)); }

    QTemporaryDir dir;
    NoMessages noMessages;
    std::unique_ptr<MemorySources> data;
    TestChoices choices;
};

TEST_F(ComparisonSessionTest, TwoFilesAreMergedAndAnalysed)
{
    ContabilSession s(data->sources());
    s.startEmpty();
    // A first file is merged but has nothing to be compared with, so the analysis asks for the
    // next file instead of giving a verdict.
    const InsertionOutcome first = insert(s, fixture("ledger/contabil_aceito.xml"));
    EXPECT_EQ(first.kind, InsertionOutcome::Kind::Merged);
    EXPECT_EQ(first.analysis, AnalysisOutcome::NextFile);
    const InsertionOutcome second = insert(s, fixture("ledger/contabil_gerado.xml"));
    EXPECT_EQ(second.kind, InsertionOutcome::Kind::Merged);
    EXPECT_EQ(second.analysis, AnalysisOutcome::Inconsistent);
    EXPECT_EQ(s.ERROR, 1);
    // Both files are of the same month and entity, so nothing had to be asked.
    EXPECT_TRUE(choices.asked.isEmpty());
    // The analysis again gives the same verdict.
    EXPECT_EQ(s.analyseRows(), AnalysisOutcome::Inconsistent);
}

// What an insertion of a refused file says, with the values its message needs.
TEST_F(ComparisonSessionTest, RefusedFilesLeaveTheComparisonAsItWas)
{
    // An accepted file, inserted first in the cases that need something already in the comparison.
    const QString march = file(QStringLiteral("marco.xml"), ledgerFile("3"));
    struct Case {
        const char* what;
        QString first;  // inserted before, when not empty
        QString second; // the file whose insertion is looked at
        // Leaves the schema check out, to show that a file that does not exist is stopped even
        // then.
        bool skipCheck;
        InsertionOutcome::Kind kind;
    };
    const Case cases[] = {
        {"empty box", {}, QString(), false, InsertionOutcome::Kind::NoFile},
        {"wrong year", {}, file(QStringLiteral("ano.xml"), ledgerFile("3", "2023")), false,
         InsertionOutcome::Kind::Rejected},
        {"wrong kind", {}, file(QStringLiteral("tipo.xml"), ledgerFile("3", "2024", "DetalheMovimentoMensal")), false,
         InsertionOutcome::Kind::Rejected},
        {"no month", {}, file(QStringLiteral("sem_mes.xml"), ledgerFile({})), false, InsertionOutcome::Kind::NoMonth},
        {"same file twice", march, march, false, InsertionOutcome::Kind::SameFile},
        {"missing, check left out", march, dir.filePath(QStringLiteral("nao_existe.xml")), true,
         InsertionOutcome::Kind::CheckFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case, so one refusal cannot influence the next.
        ContabilSession s(data->sources());
        s.startEmpty();
        s.skipSchemaCheck = c.skipCheck;
        // The setup insertion must succeed; otherwise the case would measure a refusal on an empty
        // comparison.
        if (!c.first.isEmpty())
            ASSERT_EQ(insert(s, c.first).kind, InsertionOutcome::Kind::Merged);
        // Taken after the first file, if there is one, and compared after the refusal: neither the
        // rows nor the slot may move, so that the user can try another file.
        const int rowsBefore = s.CdsCompara.recordCount();
        const FileSlot slotBefore = s.MES;
        const InsertionOutcome o = insert(s, c.second);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(s.CdsCompara.recordCount(), rowsBefore);
        EXPECT_EQ(s.MES, slotBefore);
        // No refusal may be silent: each kind must have at least one message for the user.
        EXPECT_FALSE(ComparisonMessages::ofInsertion(o, s).empty());
    }
}

TEST_F(ComparisonSessionTest, RefusalsCarryWhatTheirMessagesSay)
{
    ContabilSession s(data->sources());
    s.startEmpty();
    // The installation is for 2024 and the file for 2023. The refusal carries the expected year,
    // not the file's, because that is the one the message names.
    const InsertionOutcome year = insert(s, file(QStringLiteral("ano.xml"), ledgerFile("3", "2023")));
    EXPECT_EQ(year.refusal.reason, ReadingRefusal::Reason::WrongYear);
    EXPECT_EQ(year.refusal.text, QStringLiteral("2024")); // the entity's year
    EXPECT_EQ(ComparisonMessages::ofRefusal(year.refusal),
              QStringLiteral("Arquivo XML não é referente ao Exercício de 2024!!!"));

    s.skipSchemaCheck = true;
    // The same session goes on after the refusal above; the missing file is now reported as such
    // and not as a schema error.
    const InsertionOutcome gone = insert(s, dir.filePath(QStringLiteral("nao_existe.xml")));
    EXPECT_EQ(gone.check, InsertionOutcome::CheckStop::FileMissing);
    const std::vector<ComparisonMessages::Message> said = ComparisonMessages::ofInsertion(gone, s);
    // An assertion and not an expectation, as the lines below index the list.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].text, QStringLiteral("Arquivo Xml não Encontrado!"));
    EXPECT_EQ(said[1].text, QStringLiteral("Operação Cancelada!!!\rArquivo XML com Erros, verifique!!!"));
    EXPECT_TRUE(said[1].warning);
}

TEST_F(ComparisonSessionTest, ASecondFileOfAnotherMonthIsMergedOnlyWhenTheChoicesSaySo)
{
    // Runs once declining and once accepting. choices belongs to the fixture, so the questions of
    // the first pass are cleared before the second.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ContabilSession s(data->sources());
        s.startEmpty();
        choices.answer = yes;
        choices.asked.clear();
        ASSERT_EQ(insert(s, file(QStringLiteral("marco.xml"), ledgerFile("3"))).kind, InsertionOutcome::Kind::Merged);
        // April's credit is 5.00 against 0.00 in March, so when the merge is accepted the analysis
        // has a difference to find.
        const InsertionOutcome o = insert(s, file(QStringLiteral("abril.xml"), ledgerFile("4", "2024",
                                                                                         "BalanceteContabilGeral", "5.00")));
        ASSERT_EQ(choices.asked.size(), 1);
        EXPECT_TRUE(choices.asked[0].contains(QStringLiteral("meses diferentes"))) << choices.asked[0].toStdString();
        EXPECT_EQ(o.kind, yes ? InsertionOutcome::Kind::Merged : InsertionOutcome::Kind::PairRefused);
        // Declined, the slot stays at the first file and a different second file can still be
        // inserted; accepted, it moves on to the second.
        EXPECT_EQ(s.MES, yes ? FileSlot::Second : FileSlot::First);
        if (yes)
            EXPECT_EQ(o.analysis, AnalysisOutcome::Inconsistent);
    }
}

TEST_F(ComparisonSessionTest, AThirdFileClearsTheComparisonWhenTheChoicesSaySo)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ContabilSession s(data->sources());
        s.startEmpty();
        choices.answer = yes;
        choices.asked.clear();
        // These two raise no question of their own, so the one recorded further down belongs to
        // the third file.
        insert(s, fixture("ledger/contabil_aceito.xml"));
        insert(s, fixture("ledger/contabil_gerado.xml"));
        const int rowsOfTwo = s.CdsCompara.recordCount();
        const InsertionOutcome o = insert(s, file(QStringLiteral("terceiro.xml"), ledgerFile("3")));
        EXPECT_EQ(choices.asked, QStringList{QStringLiteral("limpar")});
        EXPECT_EQ(o.clearedForThirdFile, yes);
        // Declining to clear does not refuse the file: it is merged either way, and the analysis
        // asks for the next file as it does after a first insertion.
        EXPECT_EQ(o.kind, InsertionOutcome::Kind::Merged);
        EXPECT_EQ(o.analysis, AnalysisOutcome::NextFile);
        // Cleared: only the third file's row; kept: its account is one of those there.
        EXPECT_EQ(s.CdsCompara.recordCount(), yes ? 1 : rowsOfTwo);
        // The answer also changes what the user reads first: the end of the clearing when
        // accepted, or directly the request for the next file.
        const std::vector<ComparisonMessages::Message> said = ComparisonMessages::ofInsertion(o, s);
        EXPECT_EQ(said.front().text, yes ? QStringLiteral("Operação Concluída!!!") : QStringLiteral("Informe o próximo arquivo!"));
    }
}

TEST_F(ComparisonSessionTest, TheCurrentAccountKindAsksWhetherToValidateEachFile)
{
    // Declining the validation must not stop the insertion, so both answers end in a merge.
    for (const bool validate : {false, true}) {
        SCOPED_TRACE(validate);
        CorrenteSession s(data->sources());
        s.startEmpty();
        choices.answer = validate;
        choices.asked.clear();
        EXPECT_EQ(insert(s, fixture("current/corrente_aceito.xml")).kind, InsertionOutcome::Kind::Merged);
        EXPECT_EQ(insert(s, fixture("current/corrente_gerado.xml")).kind, InsertionOutcome::Kind::Merged);
        // Asked once for each file: the answer given for the first is not carried over to the
        // second.
        EXPECT_EQ(choices.asked, (QStringList{QStringLiteral("validar"), QStringLiteral("validar")}));
    }
}

TEST_F(ComparisonSessionTest, SavingAndReopening)
{
    ContabilSession s(data->sources());
    // A new installation has no saved analysis. That counts as loaded with no rows, not as a
    // failure, so analysing and saving then report that there is nothing to work on.
    EXPECT_EQ(s.reopen().kind, ReloadOutcome::Kind::Loaded);
    EXPECT_EQ(s.analyseRows(), AnalysisOutcome::NoData);
    EXPECT_EQ(s.saveAnalysis(choices).kind, SaveOutcome::Kind::NothingToSave);

    insert(s, fixture("ledger/contabil_aceito.xml"));
    insert(s, fixture("ledger/contabil_gerado.xml"));
    // Inserting marks the session as changed and a successful save clears the mark.
    EXPECT_TRUE(s.modified);
    EXPECT_EQ(s.saveAnalysis(choices).kind, SaveOutcome::Kind::Saved);
    EXPECT_FALSE(s.modified);
    const int rows = s.CdsCompara.recordCount();

    // A second session reads from disk what the first one saved, so the equal row count comes from
    // the file and not from memory.
    ContabilSession reopened(data->sources());
    EXPECT_EQ(reopened.reopen().kind, ReloadOutcome::Kind::Loaded);
    EXPECT_EQ(reopened.CdsCompara.recordCount(), rows);
    // A reopened analysis of both files is compared as it is.
    EXPECT_EQ(reopened.analyseRows(), AnalysisOutcome::Inconsistent);

    // Another user saves over it: the first one's save asks before replacing it.
    writeFile(s.savedAnalysisPath(), readFile(s.savedAnalysisPath()) + "\n");
    choices.answer = false;
    EXPECT_EQ(s.saveAnalysis(choices).kind, SaveOutcome::Kind::NotReplaced);
    // The list has not been cleared since the test began, so this also shows that the insertions
    // and the first save asked nothing.
    EXPECT_EQ(choices.asked, QStringList{QStringLiteral("substituir alterada")});

    // A damaged file is left as it is, and the comparison starts empty.
    writeFile(s.savedAnalysisPath(), "<DATAPACKET");
    ContabilSession damaged(data->sources());
    const ReloadOutcome o = damaged.reopen();
    EXPECT_EQ(o.kind, ReloadOutcome::Kind::Unreadable);
    EXPECT_FALSE(o.failure.isEmpty());
    EXPECT_EQ(damaged.CdsCompara.recordCount(), 0);
    // Reopening must not replace or remove the damaged file, or its content could no longer be
    // recovered.
    EXPECT_EQ(readFile(s.savedAnalysisPath()), QByteArray("<DATAPACKET"));
}

TEST_F(ComparisonSessionTest, AFileInsertedIntoAReopenedAnalysisMayStartANewComparison)
{
    {
        // The block ends this session before the next one opens, so the saved file is all that
        // passes between them.
        ContabilSession s(data->sources());
        s.reopen();
        insert(s, fixture("ledger/contabil_aceito.xml"));
        insert(s, fixture("ledger/contabil_gerado.xml"));
        ASSERT_EQ(s.saveAnalysis(choices).kind, SaveOutcome::Kind::Saved);
    }
    ContabilSession s(data->sources());
    s.reopen();
    choices.answer = true;
    const InsertionOutcome o = insert(s, file(QStringLiteral("novo.xml"), ledgerFile("3")));
    // The only question is whether to start anew. The one about clearing for a third file does not
    // follow, although the saved analysis already had both files.
    EXPECT_EQ(choices.asked, QStringList{QStringLiteral("nova comparação")});
    EXPECT_EQ(o.kind, InsertionOutcome::Kind::Merged);
    // The saved rows are gone and only the new file's single account remains; had the file been
    // merged into them, there would be more.
    EXPECT_EQ(s.CdsCompara.recordCount(), 1);
}

} // namespace
