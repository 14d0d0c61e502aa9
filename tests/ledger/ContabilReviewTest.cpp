// Around the comparison table of the ledger-account window: the display
// filters, saving and reopening, clearing, printing and the file dialog.
#include "ledger/LedgerTestBase.h"
#include <QFile>

using namespace vx;
using namespace vx::test;

namespace {

class ContabilReviewTest : public LedgerTestBase {
protected:
    // Two files compared: five rows, four marked (see ContabilRoadTest).
    void compareBoth(Window& w)
    {
        w.FormShow();
        insert(w, fixture("contabil_aceito.xml"));
        insert(w, fixture("contabil_gerado.xml"));
        takeMessages();
    }

    static void setField(MemTable& t, const char* entity, const char* account, const char* field, const char* value)
    {
        ASSERT_TRUE(t.locate({t.field("ENTIDADE"), t.field("CONTACONTABIL")}, {entity, account}));
        t.edit();
        t.setValue(field, value);
        t.post();
    }

    static std::string fieldOf(MemTable& t, const char* entity, const char* account, const char* field)
    {
        if (!t.locate({t.field("ENTIDADE"), t.field("CONTACONTABIL")}, {entity, account}))
            return "<missing>";
        return std::string(t.value(field));
    }
};

TEST_F(ContabilReviewTest, AnalyticFilterWithTheRadioButtonsAndTheAnalysis)
{
    Window w(sources());
    compareBoth(w);
    // The test chart makes 111110100, 112100000 and 211100000 analytic (all
    // three marked); 111000000 is synthetic (marked for entity 2 only).
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110100", "TIPOCONTA"), "A");
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110100", "NOME_CONPLA"),
              "Caixa e Equivalentes de Caixa em Moeda Nacional");
    EXPECT_EQ(fieldOf(w.CdsCompara, "2", "111000000", "TIPOCONTA"), "S");

    w.CheckBox1 = true;
    w.RadioButton1 = false;
    w.RadioButton2 = true;
    w.RadioButton2Click();
    EXPECT_EQ(w.CdsCompara.recordCount(), 3); // marked and analytic

    w.CheckBox1 = false;
    w.RadioButton2Click();
    EXPECT_EQ(w.CdsCompara.recordCount(), 4); // marked

    // With the box ticked and only marked rows shown, an analysis switches to
    // "Mostrar Todos" with the analytic filter: only analytic rows are redone.
    w.CheckBox1 = true;
    setField(w.CdsCompara, "1", "111110100", "DESCSITUACAO", "old mark");
    setField(w.CdsCompara, "2", "111000000", "DESCSITUACAO", "old mark");
    w.btnanaliseClick();
    EXPECT_TRUE(w.RadioButton1);
    EXPECT_FALSE(w.RadioButton2);
    EXPECT_EQ(w.CdsCompara.recordCount(), 3);
    w.CdsCompara.setFiltered(false);
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110100", "DESCSITUACAO"),
              "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2");
    EXPECT_EQ(fieldOf(w.CdsCompara, "2", "111000000", "DESCSITUACAO"), "old mark");

    // "Mostrar Todos" without the box shows every row.
    w.CheckBox1 = false;
    w.RadioButton1Click();
    EXPECT_EQ(w.CdsCompara.recordCount(), 5);
}

TEST_F(ContabilReviewTest, AnalyticBoxTakesEffectAtOnceAndStaysThroughSaveAndAnalysis)
{
    Window w(sources());
    compareBoth(w);
    // Five rows, four marked; three marked rows are analytic.
    struct Case {
        bool onlyMarked;
        bool box;
        int shown;
    };
    const Case cases[] = {{false, true, 3}, {false, false, 5}, {true, true, 3}, {true, false, 4}};
    for (const Case& c : cases) {
        w.showOnlyInconsistencies(c.onlyMarked);
        w.CheckBox1 = c.box;
        w.CheckBox1Click();
        EXPECT_EQ(w.CdsCompara.recordCount(), c.shown) << c.onlyMarked << c.box;
    }

    // A save brings back what the box says, under either choice.
    for (bool onlyMarked : {false, true}) {
        w.showOnlyInconsistencies(onlyMarked);
        w.showAnalyticOnly(true);
        w.RzBitBtn4Click();
        EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});
        EXPECT_EQ(w.CdsCompara.recordCount(), 3) << onlyMarked;
    }

    // An analysis under "Mostrar Todos" with the box ticked keeps to the analytic rows.
    w.showOnlyInconsistencies(false);
    w.showAnalyticOnly(true);
    w.btnanaliseClick();
    takeMessages();
    EXPECT_TRUE(w.CheckBox1);
    EXPECT_EQ(w.CdsCompara.recordCount(), 3);
    for (w.CdsCompara.first(); !w.CdsCompara.eof(); w.CdsCompara.next())
        EXPECT_EQ(w.CdsCompara.value("TIPOCONTA"), "A");
}

TEST_F(ContabilReviewTest, SaveWhileFilteredWritesEveryRowAndReopens)
{
    Window w(sources());
    compareBoth(w);
    w.RadioButton1 = false;
    w.RadioButton2 = true;
    w.RadioButton2Click();
    ASSERT_EQ(w.CdsCompara.recordCount(), 4);

    w.RzBitBtn4Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].request.icon, MsgIcon::Information);
    EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});
    EXPECT_EQ(w.CdsCompara.recordCount(), 4); // the marked rows are shown again
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_TRUE(QFile::exists(dataFolder + "COMPARAMESCONTABIL.XML"));

    Window reopened(sources());
    reopened.FormShow();
    EXPECT_EQ(slotText(reopened.MES), "0");
    EXPECT_EQ(reopened.CdsCompara.recordCount(), 5);
    w.CdsCompara.setFiltered(false);
    EXPECT_EQ(rows(reopened.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "SITUACAO", "DESCSITUACAO", "CREDITO2"}),
              rows(w.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "SITUACAO", "DESCSITUACAO", "CREDITO2"}));

    // Kept when asked (No), the next file inserted fills slot 1 of the saved
    // rows it matches.
    ui.queueAnswer(MsgAnswer::No);
    insert(reopened, fixture("contabil_gerado.xml"));
    const QStringList said = takeMessages();
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].startsWith("A janela contém uma análise salva.")) << said[0].toStdString();
    EXPECT_EQ(said[1], "Informe o próximo arquivo!");
    EXPECT_EQ(fieldOf(reopened.CdsCompara, "1", "111110100", "CREDITO1"), "25.00");
    EXPECT_EQ(fieldOf(reopened.CdsCompara, "1", "111110100", "CREDITO2"), "25.00");
}

TEST_F(ContabilReviewTest, NothingShownRefusesSaveAndPrint)
{
    Window w(sources());
    w.FormShow();
    int reports = 0;
    w.runReport = [&] { ++reports; };

    w.RzBitBtn4Click();
    w.RzBitBtn3Click();
    EXPECT_EQ(takeMessages(), (QStringList{"Não há registros para salvar!!!", "Não há informações para Imprimir!!!"}));

    // Rows, but none marked while only marked rows are shown.
    insert(w, fixture("contabil_aceito.xml"));
    w.RadioButton1 = false;
    w.RadioButton2 = true;
    w.RadioButton2Click();
    takeMessages();
    w.RzBitBtn4Click();
    w.RzBitBtn3Click();
    EXPECT_EQ(takeMessages(), (QStringList{"Não há registros para salvar!!!", "Não há informações para Imprimir!!!"}));
    EXPECT_FALSE(QFile::exists(w.savedAnalysisPath()));
    EXPECT_EQ(reports, 0);

    w.RadioButton1 = true;
    w.RadioButton2 = false;
    w.RadioButton1Click();
    w.RzBitBtn3Click();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ContabilReviewTest, UnreadableSavedAnalysisStartsEmptyAndKeepsTheFile)
{
    MemTable other("other");
    other.setFieldDefs({{"X", FieldType::String, 5}});
    other.createDataSet();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a packet", "garbage <<"},
        {"packet of another table", QByteArray::fromStdString(other.saveToString())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dataFolder + "COMPARAMESCONTABIL.XML";
        writeFile(path, c.bytes);
        Window w(sources());
        w.FormShow();
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith("Não foi possível ler a análise salva")) << shown.first().toStdString();
        EXPECT_EQ(w.CdsCompara.recordCount(), 0);
        EXPECT_EQ(readFile(path), c.bytes);

        // The window works on: a file goes in as file 1.
        insert(w, fixture("contabil_aceito.xml"));
        EXPECT_EQ(takeMessages(), QStringList{"Informe o próximo arquivo!"});
    }
}

// An analysis saved before one of its value columns existed (here without
// NATFINAL2) opens with that column empty, in its place, and is saved again
// with the window's whole layout.
TEST_F(ContabilReviewTest, SavedAnalysisLackingAValueColumnOpensWithItEmpty)
{
    const QString path = dataFolder + "COMPARAMESCONTABIL.XML";
    const QByteArray older = readFile(fixture("analise_salva_sem_natfinal2.xml"));
    writeFile(path, older);
    Window w(sources());
    w.FormShow();
    EXPECT_TRUE(takeMessages().isEmpty());
    const auto names = [](const std::vector<FieldDef>& defs) {
        std::vector<std::string> out;
        for (const FieldDef& def : defs)
            out.push_back(def.name);
        return out;
    };
    EXPECT_EQ(names(w.CdsCompara.fieldDefs()), names(TFrmContabil::comparaFields()));
    ASSERT_EQ(w.CdsCompara.recordCount(), 2);
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110200", "NATFINAL2"), "");
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110200", "SALDOFINAL2"), "2566146.63");
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110200", "DESCSITUACAO"),
              "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2");

    // Analysed, the empty final nature of file 2 differs from file 1's.
    w.btnanaliseClick();
    EXPECT_EQ(takeMessages(), QStringList{"Arquivos com inconsistências, verifique!!!"});
    EXPECT_EQ(fieldOf(w.CdsCompara, "1", "111110100", "DESCSITUACAO"),
              "NATUREZA FINAL DO XML 1 DIFERENTE DA NATUREZA FINAL DO XML 2");
    EXPECT_EQ(readFile(path), older); // reading and analysing leave the file alone

    w.RzBitBtn4Click();
    EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});
    MemTable saved("saved");
    saved.loadFromFile(path.toStdString());
    EXPECT_EQ(names(saved.fieldDefs()), names(TFrmContabil::comparaFields()));
    EXPECT_EQ(saved.recordCount(), 2);
}

TEST_F(ContabilReviewTest, ClearAsksDeletesTheSavedFileAndEmptiesTheTable)
{
    Window w(sources());
    compareBoth(w);
    w.RzBitBtn4Click();
    takeMessages();

    ui.queueAnswer(MsgAnswer::No);
    w.RzBitBtn1Click();
    EXPECT_EQ(takeMessages(), QStringList{"Deseja relamente limpar os dados inseridos da Conta Contábil?"});
    EXPECT_EQ(w.CdsCompara.recordCount(), 5);
    EXPECT_EQ(slotText(w.MES), "2");
    EXPECT_TRUE(QFile::exists(w.savedAnalysisPath()));

    for (int round = 0; round < 2; ++round) { // the second time on an empty table
        ui.queueAnswer(MsgAnswer::Yes);
        w.RzBitBtn1Click();
        EXPECT_EQ(
            takeMessages(),
            (QStringList{"Deseja relamente limpar os dados inseridos da Conta Contábil?", "Operação Concluída!!!"}));
        EXPECT_EQ(w.CdsCompara.recordCount(), 0);
        EXPECT_EQ(slotText(w.MES), "0");
        EXPECT_FALSE(QFile::exists(w.savedAnalysisPath()));
    }
    // An empty table has nothing to analyse, whatever the last insertion found.
    w.btnanaliseClick();
    EXPECT_EQ(takeMessages(), QStringList{"Não há dados para analisar!"});
}

TEST_F(ContabilReviewTest, FileDialogFillsTheFileBoxOnlyWhenAFileIsChosen)
{
    // A cancelled dialog leaves what the box holds, typed or chosen before.
    Window w(sources());
    const std::optional<QString> answers[] = {std::nullopt, QStringLiteral("/dados/a.xml"), std::nullopt};
    const QString typed[] = {"typed", "typed", "/outro/b.xml"};
    const QString boxAfter[] = {"typed", "/dados/a.xml", "/outro/b.xml"};
    for (int i = 0; i < 3; ++i) {
        ui.queueFile(answers[i]);
        w.EdtArq1 = typed[i];
        w.EdtArq1ButtonClick();
        EXPECT_EQ(w.EdtArq1, boxAfter[i]);
    }
    EXPECT_EQ(ui.fileDialogFilters, (QStringList{"XML|*.XML", "XML|*.XML", "XML|*.XML"}));
}

} // namespace
