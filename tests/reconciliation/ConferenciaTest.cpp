// The check of a ledger file against its current-account file, driven as the
// window drives it: the hand-made cases, the refusals of a pair that does not
// belong together, and the demo samples through the real schema check.
#include "ledger/ComparisonTestBase.h"
#include "reconciliation/ConferenciaMessages.h"
#include "reconciliation/ReconciliationCases.h"
#include "reconciliation/TFrmConferencia.h"
#include "support/NoMessages.h"

namespace vx::test {
namespace {

// Tests set the two file boxes, click OK, then read the result from the window itself: CdsCompara
// for the rows, completed for whether the check ran to its end, ERROR for whether something needs
// attention. The texts shown are collected apart and fetched with takeMessages().
class Conferencia : public ComparisonTestBase {
protected:
    using Window = LoadOnlyWindow<TFrmConferencia>;

    // Runs the check on two files written from `ledger` and `current`.
    void check(TFrmConferencia& w, const QByteArray& ledger, const QByteArray& current)
    {
        // The ledger file belongs in EdtArq1 and the current-account file in EdtArq2; the other
        // way round the pair is refused. The file names are fixed, so a test that calls this again
        // reuses the same two names.
        w.EdtArq1 = xmlFile(QStringLiteral("balancete.xml"), ledger);
        w.EdtArq2 = xmlFile(QStringLiteral("corrente.xml"), current);
        w.BtnOkClick();
    }

    // DESCSITUACAO of the row of `account` (entity 1 unless given), or "<no row>".
    static std::string status(TFrmConferencia& w, const std::string& account, const std::string& entity = "1")
    {
        // Entity and account are compared as text, so "01" would not find a row holding "1". The
        // first matching row wins.
        MemTable& t = w.CdsCompara;
        for (int i = 0; i < t.recordCount(); ++i)
            if (t.valueAt(i, t.field("CONTACONTABIL")) == account && t.valueAt(i, t.field("ENTIDADE")) == entity)
                return std::string(t.valueAt(i, t.field("DESCSITUACAO")));
        // Kept apart from the empty string, which is the status of a row that was found and
        // agrees.
        return "<no row>";
    }
};

TEST_F(Conferencia, HandMadeCases)
{
    for (const ReconciliationCase& c : reconciliationCases()) {
        SCOPED_TRACE(c.name);
        Window w(sources());
        check(w, ledgerFile(c.ledger), currentFile(c.current));
        // The text after << is evaluated only when the assertion fails, so on success the messages
        // are still there to be taken below.
        ASSERT_TRUE(w.completed) << takeMessages().join('|').toStdString();
        // An expected "" also demands that the row exists, since a missing row would give "<no
        // row>".
        EXPECT_EQ(status(w, "111"), c.expected);
        EXPECT_EQ(w.ERROR != 0, !c.expected.empty());
        const QStringList messages = takeMessages();
        // With no message at all the index is -1, for which value() returns an empty string: the
        // comparison fails instead of reading outside the list.
        EXPECT_EQ(messages.value(messages.size() - 1),
                  c.expected.empty() ? "Não foram encontradas inconsistências!"
                                     : "Arquivos com inconsistências, verifique!!!");
    }
}

TEST_F(Conferencia, ResultRowHoldsBothSidesTheDifferenceAndTheChartName)
{
    Window w(sources());
    // Two current accounts add up against one ledger account, with C balances counting against D
    // ones: initial 60 - 40 = 20, debits 30 + 20 = 50, credits 10 + 15 = 25, final 80 - 45 = 35.
    check(w, ledgerFile({ledger111()}),
          currentFile({{"1", "111", "60.00", "D", "30.00", "10.00", "80.00", "D"},
                       {"1", "111", "40.00", "C", "20.00", "15.00", "45.00", "C"}}));
    ASSERT_TRUE(w.completed);
    MemTable& t = w.CdsCompara;
    ASSERT_EQ(t.recordCount(), 1);
    auto v = [&](const char* f) { return std::string(t.valueAt(0, t.field(f))); };
    EXPECT_EQ(v("SALDOINICIAL1"), "100.00");
    EXPECT_EQ(v("SALDOINICIAL2"), "20.00");
    // Differences are ledger minus current accounts: 100 - 20 = 80 here, and 20 - 25 = -5 for the
    // credits below, so the sign tells which side is larger.
    EXPECT_EQ(v("DIFSALDOINICIAL"), "80.00");
    EXPECT_EQ(v("CREDITO2"), "25.00");
    EXPECT_EQ(v("DIFCREDITO"), "-5.00");
    EXPECT_EQ(v("SALDOFINAL2"), "35.00");
    EXPECT_EQ(v("QTDCORRENTES"), "2");
    EXPECT_EQ(v("SITUACAO"), "DF");
    // Debits are 50 on both sides, so they are not named among the figures that differ.
    EXPECT_EQ(v("DESCSITUACAO"), "saldo inicial, créditos, saldo final");

    // Only the rows that need attention, and all of them again.
    w.RadioButton2Click();
    // The single row differs, so the narrowed view must keep it and the count is 1 in both views.
    EXPECT_EQ(t.recordCount(), 1);
    w.RadioButton1Click();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(Conferencia, CurrentAccountWithoutLedgerAccountIsALine)
{
    Window w(sources());
    Rec noAccount{"1", QByteArray(), "1.00", "D", "0.00", "0.00", "1.00", "D"};
    check(w, ledgerFile({ledger111()}), currentFile({noAccount}));
    ASSERT_TRUE(w.completed);
    // The row is found under an empty account. One row can carry several problems, joined by a
    // comma: the record names no account, and the ledger has none to match it.
    EXPECT_EQ(status(w, ""), "conta corrente sem conta contábil, conta contábil ausente no balancete");
    EXPECT_EQ(w.ERROR, 1);
}

TEST_F(Conferencia, PairsThatDoNotBelongTogetherAreRefused)
{
    // The same records serve both sides, so except in the last case only the descriptor or the
    // kind of file can be the ground for refusal.
    const std::vector<Rec> recs = {ledger111()};
    struct Refusal {
        const char* name;
        QByteArray ledger, current;
        QString message;
    };
    // The arguments after the records are year, month and entity. When both boxes hold the wrong
    // kind, as in "files swapped", the expected message is the one about the ledger file.
    const Refusal refusals[] = {
        {"other month", ledgerFile(recs, "2024", "3"), currentFile(recs, "2024", "4"),
         "Os arquivos não são do mesmo mês: balancete 3, conta corrente 4!!!"},
        {"other entity", ledgerFile(recs, "2024", "3", "1"), currentFile(recs, "2024", "3", "2"),
         "Os arquivos não são da mesma entidade: balancete 1, conta corrente 2!!!"},
        {"other year", ledgerFile(recs, "2024"), currentFile(recs, "2023"),
         "Arquivo XML não é referente ao Exercício de 2024!!!"},
        {"ledger file twice", ledgerFile(recs), ledgerFile(recs), "Arquivo XML não é de Conta Corrente!!!"},
        {"current-account file twice", currentFile(recs), currentFile(recs),
         "Arquivo XML referente ao 1º Mês não é de Contas Contábeis!!!"},
        {"files swapped", currentFile(recs), ledgerFile(recs),
         "Arquivo XML referente ao 1º Mês não é de Contas Contábeis!!!"},
        // The pair is refused where the records begin, before a record that cannot be read raises.
        {"other month, then an entity that is not a number", ledgerFile({{"um", "111", "1", "D", "0", "0", "1", "D"}}),
         currentFile(recs, "2024", "4"), "Os arquivos não são do mesmo mês: balancete 3, conta corrente 4!!!"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Window w(sources());
        check(w, r.ledger, r.current);
        EXPECT_FALSE(w.completed);
        EXPECT_EQ(w.CdsCompara.totalCount(), 0) << "no result of a refused pair";
        const QString said = takeMessages().join('|');
        EXPECT_TRUE(said.contains(r.message)) << said.toStdString();
        // A refused pair must not also be reported as agreeing.
        EXPECT_FALSE(said.contains("Não foram encontradas inconsistências!")) << said.toStdString();
    }
}

TEST_F(Conferencia, EntityCodesOfTheDescriptorWrittenDifferentlyAreTheSame)
{
    Window w(sources());
    const std::vector<Rec> recs = {ledger111()};
    // Descriptor codes are compared as numbers: month "03" equals "3" and entity "01" equals "1".
    // Compared as text, this pair would be refused.
    check(w, ledgerFile(recs, "2024", "03", "01"), currentFile(recs, "2024", "3", "1"));
    EXPECT_TRUE(w.completed) << takeMessages().join('|').toStdString();
    EXPECT_EQ(w.ERROR, 0);
}

TEST_F(Conferencia, EmptyCurrentAccountFileIsNotAnAgreement)
{
    Window w(sources());
    check(w, ledgerFile({ledger111()}), currentFile({}));
    // No account differs, yet ERROR is set: with nothing compared, a clear result would be
    // misleading.
    EXPECT_EQ(w.ERROR, 1);
    EXPECT_TRUE(takeMessages().join('|').contains("não há saldos a conferir"));
}

TEST_F(Conferencia, MissingFilesAreAskedFor)
{
    TFrmConferencia w(sources());
    w.BtnOkClick();
    w.EdtArq1 = QStringLiteral("x.xml");
    w.BtnOkClick();
    // One message per click: the first stops at the empty ledger box, the second at the empty
    // current-account box, without a complaint that x.xml cannot be read. Comparing the whole list
    // also rules out extra messages.
    EXPECT_EQ(takeMessages(),
              QStringList({"Informe o Arquivo XML do Balancete (Conta Contábil)!!!",
                           "Informe o Arquivo XML de Conta Corrente!!!"}));
    EXPECT_FALSE(w.completed);
}

TEST_F(Conferencia, DemoSamplesThroughTheSchemaCheck)
{
    const QString samples = sourceRoot() + QStringLiteral("/demo/samples/");
    const QString current = samples + QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml");
    // Each check asks whether to validate the current-account file.
    for (int i = 0; i < 3; ++i)
        ui.queueAnswer(MsgAnswer::Yes);

    TFrmConferencia agree(sources());
    agree.EdtArq1 = samples + QStringLiteral("Conferencia_balancete_marco_2024_confere.xml");
    agree.EdtArq2 = current;
    agree.BtnOkClick();
    ASSERT_TRUE(agree.completed) << takeMessages().join('|').toStdString();
    EXPECT_EQ(agree.ERROR, 0);
    EXPECT_EQ(agree.CdsCompara.recordCount(), 4);
    // Drops the messages of the agreeing check, so they cannot be mistaken for those of the checks
    // that follow.
    takeMessages();

    TFrmConferencia differ(sources());
    differ.EdtArq1 = samples + QStringLiteral("Conferencia_balancete_marco_2024_diverge.xml");
    differ.EdtArq2 = current;
    differ.BtnOkClick();
    ASSERT_TRUE(differ.completed);
    EXPECT_EQ(status(differ, "111110200"), "créditos, saldo final");
    EXPECT_EQ(status(differ, "621100000"), "conta contábil ausente no balancete");
    // An empty status means the account has a row and agrees, so a file with some differences
    // still shows its matching accounts as such.
    EXPECT_EQ(status(differ, "622110000"), "");

    // A file outside the schema is refused by the schema check, as in the windows.
    TFrmConferencia broken(sources());
    broken.EdtArq1 = samples + QStringLiteral("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml");
    broken.EdtArq2 = current;
    broken.BtnOkClick();
    EXPECT_FALSE(broken.completed);
    EXPECT_TRUE(takeMessages().join('|').contains("Operação Cancelada!!!"));
}

// The questions of a check with no one to ask: no validation, no schema.
class NoChoices : public ComparisonChoices {
public:
    // Each question is declined with a fixed answer, so checkPair() gets its decisions without a
    // window or a queue of answers.
    bool startNewComparison() override { return false; }
    bool validateFile() override { return false; }
    std::optional<QString> locateSchema(const QString&) override { return std::nullopt; }
    void collectionFailed(const QString&, bool) override {}
    bool mergeDespiteMismatch(const QString&) override { return false; }
    bool clearForThirdFile() override { return false; }
    bool replaceSavedAnalysis(bool) override { return false; }
};

// The check without its window says what happened and shows nothing.
TEST_F(Conferencia, TheSessionSaysWhatHappenedAndShowsNothing)
{
    NoMessages noMessages;
    installDialogService(&noMessages);
    using Kind = ConferenciaRunOutcome::Kind;
    const std::vector<Rec> recs = {ledger111()};
    // One ledger file serves all the cases; what changes is the file set beside it, or the box it
    // is put in.
    const QString ledger = xmlFile(QStringLiteral("b.xml"), ledgerFile(recs));
    struct Case {
        const char* what;
        QString ledger, current;
        Kind kind;
        QString said; // the last message of the outcome
    };
    // An empty current-account file still counts as Checked, while a pair from different months is
    // Refused, a file of the wrong type is WrongKind and a file that does not exist is
    // CheckFailed.
    const Case cases[] = {
        {"agree", ledger, xmlFile(QStringLiteral("c.xml"), currentFile(recs)), Kind::Checked,
         "Não foram encontradas inconsistências!"},
        {"nothing to check", ledger, xmlFile(QStringLiteral("c_vazio.xml"), currentFile({})), Kind::Checked,
         "O arquivo de Conta Corrente não tem registros; não há saldos a conferir!!!"},
        {"another month", ledger, xmlFile(QStringLiteral("c_abril.xml"), currentFile(recs, "2024", "4")),
         Kind::Refused, "Os arquivos não são do mesmo mês: balancete 3, conta corrente 4!!!"},
        {"files swapped", xmlFile(QStringLiteral("c2.xml"), currentFile(recs)), ledger, Kind::WrongKind,
         QStringLiteral("Arquivo XML referente ao 1º Mês não é de Contas Contábeis!!!\rO arquivo do balancete "
                        "(Conta Contábil) \"%1\" é de outro tipo.")
             .arg(dir.path() + QStringLiteral("/c2.xml"))},
        {"ledger box empty", QString(), ledger, Kind::NoLedgerFile,
         "Informe o Arquivo XML do Balancete (Conta Contábil)!!!"},
        {"current-account file missing", ledger, dir.path() + QStringLiteral("/nao_existe.xml"), Kind::CheckFailed,
         "Operação Cancelada!!!\rArquivo XML com Erros, verifique!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConferenciaSession s(sources());
        s.EdtArq1 = c.ledger;
        s.EdtArq2 = c.current;
        NoChoices choices;
        const ConferenciaRunOutcome o = s.checkPair(choices);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(s.completed, c.kind == Kind::Checked);
        const std::vector<ConferenciaMessages::Message> said = ConferenciaMessages::ofRun(o, s);
        // back() on an empty vector is undefined, so the case must stop here if the outcome
        // produced no message.
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back().text.toStdString(), c.said.toStdString());
        // ERROR is 1 only for a finished check that did not agree. A refused pair leaves it at 0,
        // so ERROR alone does not mean agreement: "another month" ends with completed false and
        // ERROR 0, "nothing to check" with completed true and ERROR 1.
        EXPECT_EQ(s.ERROR, c.kind == Kind::Checked && o.verdict != ConferenciaOutcome::Verdict::Agree ? 1 : 0);
        if (c.kind != Kind::Checked)
            EXPECT_EQ(s.CdsCompara.totalCount(), 0) << "no result of a refused pair";
    }
}

} // namespace
} // namespace vx::test
