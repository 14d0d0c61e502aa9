// The road of a current-account comparison: two files in (with the schema
// check), rows matched by their identity, marks on the rows that differ;
// rejected files and the validation question.
#include "current/CurrentTestBase.h"
#include <QFile>

using namespace vx;
using namespace vx::test;

namespace {

// Each test drives the window as a user would: insert fills the file box and presses OK, then
// takeMessages, the comparison table and the slot counter MES show what came of it. Tests on a
// plain TFrmCorrenteMes run the real schema check and must queue an answer to its question before
// inserting. Those on Window, or with the check overridden, get no question, so their message
// lists hold only what the reading and the merge say. Messages pile up until taken, which is why
// setup steps end by discarding them.
class CorrenteRoadTest : public CurrentTestBase {
protected:
    static const QString kQuestion;
};

// Compared as a whole with the first message shown, so the carriage return and the exclamation
// marks must match the window's text exactly.
const QString CorrenteRoadTest::kQuestion =
    QStringLiteral("Deseja efetuar a validação do arquivo?\rEste processo pode ser demorado!!!!");

TEST_F(CorrenteRoadTest, TwoFilesMatchedByIdentity)
{
    TFrmCorrenteMes w(sources());
    w.FormShow();
    // The answer must be waiting before insert, because the question is asked and answered inside
    // that call.
    ui.queueAnswer(MsgAnswer::Yes);
    insert(w, fixture("corrente_aceito.xml"));
    EXPECT_EQ(takeMessages(), (QStringList{kQuestion, "Informe o próximo arquivo!"}));
    EXPECT_EQ(w.CdsCompara.recordCount(), 3);

    ui.queueAnswer(MsgAnswer::Yes);
    insert(w, fixture("corrente_gerado.xml"));
    EXPECT_EQ(takeMessages(), (QStringList{kQuestion, "Arquivos com inconsistências, verifique!!!"}));
    // The first file gave 3 rows and the second adds only the 2 identities it does not share with
    // it; the matched rows are filled in, not repeated.
    ASSERT_EQ(w.CdsCompara.recordCount(), 5);

    const std::string saldoInicial = "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2";
    const struct {
        // findByIdentity stops at the first row holding the piece, so a piece added here must
        // occur in one identity only.
        const char* piece; // a piece of the identity text
        const char* situacao;
        std::string desc;
        // The number of the last file that held the row: a matched row ends at 2, and a row found
        // only in the first file stays at 1.
        const char* mes;
        const char* saldo1;
        const char* saldo2;
    } expected[] = {
        // "1" and "01" in gen:UO are the same code
        {"31901100", "", "", "2", "100.00", "100.00"},
        // 50.00 against 50.0: compared as text
        {"33903000", "DF", saldoInicial, "2", "50.00", "50.0"},
        // a changed attribute makes two current accounts, one per file
        {"Convenio 12/2024", "DF", "NÃO ENCONTRADO NO XML 2", "1", "780000.00", ""},
        {"Convenio 13/2024", "DF", "NÃO ENCONTRADO NO XML 1", "2", "", "780000.00"},
        {"11125001", "DF", "NÃO ENCONTRADO NO XML 1", "2", "", "5.00"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.piece);
        ASSERT_TRUE(findByIdentity(w.CdsCompara, e.piece));
        EXPECT_EQ(w.CdsCompara.value("SITUACAO"), e.situacao);
        EXPECT_EQ(w.CdsCompara.value("DESCSITUACAO"), e.desc);
        EXPECT_EQ(w.CdsCompara.value("MES"), e.mes);
        EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL1"), e.saldo1);
        EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL2"), e.saldo2);
        EXPECT_EQ(w.CdsCompara.value("ENTIDADE"), "1");
    }

    // Ordered by record name: the revenue record comes last. Account names
    // come from the chart of accounts.
    w.CdsCompara.moveToView(4);
    EXPECT_EQ(w.CdsCompara.value("TAG"), "ContaCorrenteReceita");
    EXPECT_EQ(w.CdsCompara.value("NOME_CONPLA"), "Previsão Inicial da Receita");
    EXPECT_NE(std::string(w.CdsCompara.value("CAMPOS")).find("CodigoReceita"), std::string::npos);
    w.CdsCompara.moveToView(0);
    EXPECT_EQ(w.CdsCompara.value("TAG"), "ContaCorrenteDespesa");
    EXPECT_EQ(w.CdsCompara.value("NOME_CONPLA"), "Crédito Disponível");
    EXPECT_FALSE(ui.waitVisible());
}

TEST_F(CorrenteRoadTest, AnsweringNoSkipsTheSchemaCheck)
{
    // A file the schema refuses (an account code of four digits).
    QByteArray text = readFile(fixture("corrente_aceito.xml"));
    // The change leaves the file readable and breaks only a schema rule, so the answer to the
    // question alone decides between 0 and 3 rows.
    text.replace("<ContaContabil>622110000</ContaContabil>", "<ContaContabil>6221</ContaContabil>");
    const QString path = xmlFile("fora.xml", text);

    const struct {
        MsgAnswer answer;
        const char* lastMessage;
        int rows;
    } cases[] = {
        {MsgAnswer::Yes, "Operação Cancelada!!!\rArquivo XML com Erros, verifique!!!", 0},
        {MsgAnswer::No, "Informe o próximo arquivo!", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastMessage);
        TFrmCorrenteMes w(sources());
        w.FormShow();
        ui.queueAnswer(c.answer);
        insert(w, path);
        const QStringList shown = takeMessages();
        // The schema check may show messages of its own between the question and the outcome, so
        // only the first and last are fixed. The size is asserted first because both are read from
        // the list.
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown.first(), kQuestion);
        EXPECT_EQ(shown.last(), c.lastMessage);
        EXPECT_EQ(w.CdsCompara.recordCount(), c.rows);
    }
}

TEST_F(CorrenteRoadTest, RejectedFilesLeaveTheComparisonAlone)
{
    const struct {
        const char* name;
        QByteArray xml;
        QString message;
        // A wrong root leaves the counter at file 1. In both year cases the month element comes
        // before the year, and the counter already stands at 2 when the file is rejected, though
        // no row is merged.
        const char* mesAfter;
    } cases[] = {
        {"ledger-account root", "<BalanceteContabilGeral/>", "Arquivo XML não é de Conta Corrente!!!", "1"},
        {"wrong year after the month", currentXml("<R><Id>z</Id></R>", "2025"),
         "Arquivo XML não é referente ao Exercício de 2024!!!", "2"},
        {"records before the wrong year",
         currentXml("<R><Id>z</Id></R>")
             .replace("2024", "1999")
             .replace("<gen:Descritor>", "<MovimentoMensal><R><Id>y</Id></R></MovimentoMensal><gen:Descritor>"),
         "Arquivo XML não é referente ao Exercício de 2024!!!", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(sources());
        w.FormShow();
        insert(w, fixture("corrente_aceito.xml"));
        takeMessages();

        insert(w, xmlFile("rejected.xml", c.xml));
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(w.SITUACAO, WalkStatus::Rejected);
        EXPECT_EQ(slotText(w.MES), c.mesAfter);
        EXPECT_EQ(w.CdsCompara.recordCount(), 3);
        EXPECT_FALSE(ui.waitVisible());
    }
}

TEST_F(CorrenteRoadTest, InsertionStopsOnBadInput)
{
    // A schema check that passes every file, so that a file can be gone by
    // the time it is read.
    struct AcceptsAnything : TFrmCorrenteMes {
        using TFrmCorrenteMes::TFrmCorrenteMes;
        // Loads the document as well as accepting it, since the reading that follows works on
        // XMLDoc. A missing file is passed over here so that the later step has to report it.
        bool Valida_xml(const QString& path) override
        {
            if (QFile::exists(path))
                XMLDoc.loadFromFile(path.toStdString());
            return true;
        }
    };
    AcceptsAnything w(sources());
    w.FormShow();
    bool focused = false;
    w.onFocusFileBox = [&] { focused = true; };
    // The radio buttons are plain flags, so both are set by hand before the click handler applies
    // the filter.
    w.RadioButton1 = false;
    w.RadioButton2 = true;
    w.RadioButton2Click();

    // A path of blanks counts as no path at all. The filter set above is dropped even though the
    // insertion then stops.
    insert(w, "  ");
    EXPECT_EQ(takeMessages(), QStringList{"Informe o Arquivo XML Conta Corrente!!!"});
    EXPECT_TRUE(focused);
    EXPECT_TRUE(w.RadioButton1); // the filter is switched off first
    EXPECT_FALSE(w.CdsCompara.filtered());

    const QString gone = dir.path() + "/sumiu.xml";
    insert(w, gone);
    EXPECT_EQ(takeMessages(), QStringList{"Arquivo XML não encontrado (" + gone + ")!"});

    // The year is right and a record is present; only the missing month stops this file.
    insert(w, xmlFile("nomonth.xml", currentXml("<R><Id>z</Id></R>", "2024", false)));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Arquivo XML sem o elemento do mês")) << shown.first().toStdString();
    EXPECT_EQ(w.CdsCompara.recordCount(), 0);
}

TEST_F(CorrenteRoadTest, SameIdentityTwiceKeepsOneRowWithTheLaterValues)
{
    Window w(sources());
    w.FormShow();
    insert(w, xmlFile("twice.xml", currentXml("<R><ContaContabil>1</ContaContabil><Id>z</Id>"
                                              "<SaldoInicial>1,00</SaldoInicial></R>"
                                              "<R><ContaContabil>1</ContaContabil><Id>z</Id>"
                                              "<SaldoInicial>2,00</SaldoInicial></R>")));
    EXPECT_EQ(takeMessages(), QStringList{"Informe o próximo arquivo!"});
    ASSERT_EQ(w.CdsCompara.recordCount(), 1);
    // Balances are not part of the identity, so the two records share one key. Rows with equal
    // keys are merged in the order read, which makes 2,00 replace 1,00, and no message tells of
    // the repeat.
    EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL1"), "2,00");
}

// Identities that differ only past the column's 200 characters would be cut
// to one row: the file is refused instead, and nothing of it is merged.
TEST_F(CorrenteRoadTest, IdentityLongerThanItsColumnRefusesTheFile)
{
    // With 210 equal letters, the X and the Y fall past character 200. Cut to the column, both
    // identities would be the same and the second record would overwrite the first, as in the test
    // above.
    const std::string longText(210, 'a');
    Window w(sources());
    w.FormShow();
    insert(w, xmlFile("long.xml", currentXml(QByteArray::fromStdString(
                                      "<R><ContaContabil>1</ContaContabil><Id>" + longText
                                      + "X</Id><SaldoInicial>1,00</SaldoInicial></R>"
                                        "<R><ContaContabil>1</ContaContabil><Id>"
                                      + longText + "Y</Id><SaldoInicial>2,00</SaldoInicial></R>"))));
    const QStringList said = takeMessages();
    ASSERT_EQ(said.size(), 1);
    // The message names the first record that does not fit. The check stops just before the length
    // itself, so it does not depend on how many blanks the identity holds.
    EXPECT_TRUE(said[0].startsWith("Arquivo recusado: o registro 1 (R, conta 1) tem no campo CORRENTE um valor de"))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("e a comparação guarda no máximo 200.")) << said[0].toStdString();
    EXPECT_EQ(w.CdsCompara.recordCount(), 0);
    // Unlike a file rejected for its year, this one leaves the counter where it was.
    EXPECT_EQ(slotText(w.MES), QStringLiteral("0"));

    // The slot stays free: the next file is file 1.
    insert(w, xmlFile("short.xml", currentXml("<R><ContaContabil>1</ContaContabil><Id>z</Id>"
                                              "<SaldoInicial>1,00</SaldoInicial></R>")));
    EXPECT_EQ(takeMessages(), QStringList{"Informe o próximo arquivo!"});
    EXPECT_EQ(slotText(w.MES), QStringLiteral("1"));
}

} // namespace
