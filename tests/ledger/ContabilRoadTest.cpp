// The whole road of a ledger-account comparison: two files in, marks on the
// rows that differ, the messages in order; a third file; rejected files.
#include "ledger/LedgerTestBase.h"
#include <QFile>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::test;

namespace {

class ContabilRoadTest : public LedgerTestBase {};

TEST_F(ContabilRoadTest, TwoFilesMarkTheFirstDifferenceOfEachRow)
{
    TFrmContabil w(sources()); // with the schema check against the demo schemas
    w.FormShow();
    EXPECT_EQ(slotText(w.MES), "0");

    insert(w, fixture("contabil_aceito.xml"));
    EXPECT_EQ(takeMessages(), QStringList{"Informe o próximo arquivo!"});
    EXPECT_EQ(slotText(w.MES), "1");
    ASSERT_EQ(w.CdsCompara.recordCount(), 4);
    // The file's own rows are let go once merged.
    EXPECT_TRUE(w.CdsArq1.empty());
    for (const auto& row : rows(w.CdsCompara, {"SITUACAO", "SALDOINICIAL2"})) {
        EXPECT_EQ(row.at("SITUACAO"), "");
        EXPECT_EQ(row.at("SALDOINICIAL2"), "");
    }

    insert(w, fixture("contabil_gerado.xml"));
    EXPECT_EQ(takeMessages(), QStringList{"Arquivos com inconsistências, verifique!!!"});
    EXPECT_EQ(slotText(w.MES), "2");
    EXPECT_EQ(w.ERROR, 1);

    // Ordered by entity, then account; rows of one file only are marked as
    // not found in the other file.
    using Row = std::map<std::string, std::string>;
    const std::vector<Row> expected = {
        {{"ENTIDADE", "1"}, {"CONTACONTABIL", "111000000"}, {"SITUACAO", ""}, {"DESCSITUACAO", ""}},
        {{"ENTIDADE", "1"},
         {"CONTACONTABIL", "111110100"},
         {"SITUACAO", "DF"},
         {"DESCSITUACAO", "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2"}},
        {{"ENTIDADE", "1"},
         {"CONTACONTABIL", "112100000"},
         {"SITUACAO", "DF"},
         {"DESCSITUACAO", "NÃO ENCONTRADO NO XML 2"}},
        {{"ENTIDADE", "1"},
         {"CONTACONTABIL", "211100000"},
         {"SITUACAO", "DF"},
         {"DESCSITUACAO", "NÃO ENCONTRADO NO XML 1"}},
        {{"ENTIDADE", "2"},
         {"CONTACONTABIL", "111000000"},
         {"SITUACAO", "DF"},
         {"DESCSITUACAO", "NATUREZA INICIAL DO XML 1 DIFERENTE DA NATUREZA INICIAL DO XML 2"}},
    };
    EXPECT_EQ(rows(w.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "SITUACAO", "DESCSITUACAO"}), expected);

    // Both sides of a matched row, and the empty side of a one-file row.
    w.CdsCompara.moveToView(1);
    EXPECT_EQ(w.CdsCompara.value("CREDITO1"), "20.00");
    EXPECT_EQ(w.CdsCompara.value("CREDITO2"), "25.00");
    EXPECT_EQ(w.CdsCompara.value("SALDOFINAL2"), "25.00");
    w.CdsCompara.moveToView(3);
    EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL1"), "");
    EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL2"), "9.00");

    // A second analysis gives the same marks and the same message.
    w.btnanaliseClick();
    EXPECT_EQ(takeMessages(), QStringList{"Arquivos com inconsistências, verifique!!!"});
    EXPECT_EQ(rows(w.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "SITUACAO", "DESCSITUACAO"}), expected);
    EXPECT_FALSE(ui.waitVisible());
}

TEST_F(ContabilRoadTest, EqualFilesEndWithoutInconsistencies)
{
    Window w(sources());
    w.FormShow();
    insert(w, fixture("contabil_aceito.xml"));
    // The same values in another file (created on another day).
    QByteArray resent = readFile(fixture("contabil_aceito.xml"));
    ASSERT_TRUE(resent.contains("2024-04-10"));
    resent.replace("2024-04-10", "2024-04-11");
    insert(w, xmlFile("reenviado.xml", resent));
    EXPECT_EQ(takeMessages(), (QStringList{"Informe o próximo arquivo!", "Não foram encontradas inconsistências!"}));
    EXPECT_EQ(w.ERROR, 0);
}

TEST_F(ContabilRoadTest, WithoutATemporaryFolderTheReadingParsesTheFileItself)
{
    // The check records the events the reading needs in a temporary file;
    // without one, the reading parses the file itself, to the same rows.
    const auto compare = [this] {
        TFrmContabil w(sources()); // with the schema check
        w.FormShow();
        insert(w, fixture("contabil_aceito.xml"));
        insert(w, fixture("contabil_gerado.xml"));
        return std::make_pair(
            takeMessages(),
            rows(w.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "SALDOINICIAL1", "CREDITO2", "SITUACAO", "DESCSITUACAO"}));
    };
    const auto usual = compare();
    EXPECT_EQ(usual.second.size(), 5u);
    QTemporaryDir tmp;
    // TMPDIR names the temporary folder on POSIX systems, TMP on Windows.
    const QByteArray missing = (tmp.path() + QStringLiteral("/nao-existe")).toLocal8Bit();
    const EnvironmentScope noFolder("TMPDIR", missing);
    const EnvironmentScope noWindowsFolder("TMP", missing);
    const auto without = compare();
    EXPECT_EQ(without, usual);
}

TEST_F(ContabilRoadTest, ThirdFileAsksToClearAndBecomesFileOne)
{
    struct Case {
        MsgAnswer answer;
        int rowsAfter;             // rows after the third file is merged
        const char* saldoInicial2; // of entity 1, account 111110100
    };
    const Case cases[] = {
        {MsgAnswer::Yes, 4, ""},     // emptied, then the third file fills slot 1 alone
        {MsgAnswer::No, 5, "50.00"}, // kept: slot 2 still holds the second file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == MsgAnswer::Yes ? "Yes" : "No");
        Window w(sources());
        w.FormShow();
        insert(w, fixture("contabil_aceito.xml"));
        insert(w, fixture("contabil_gerado.xml"));
        w.RzBitBtn4Click(); // a saved analysis, which the clearing deletes
        takeMessages();
        ui.queueAnswer(c.answer);

        insert(w, fixture("contabil_aceito.xml"));
        const QStringList shown = takeMessages();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), "Deseja relamente limpar os dados inseridos da Conta Contábil?");
        EXPECT_EQ(shown.last(), "Informe o próximo arquivo!");
        EXPECT_EQ(slotText(w.MES), "1");
        EXPECT_EQ(w.CdsCompara.recordCount(), c.rowsAfter);
        EXPECT_EQ(QFile::exists(w.savedAnalysisPath()), c.answer == MsgAnswer::No);
        ASSERT_TRUE(w.CdsCompara.locate({0, 1}, {"1", "111110100"}));
        EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL2"), c.saldoInicial2);
    }
}

TEST_F(ContabilRoadTest, RejectedFilesLeaveTheComparisonAlone)
{
    struct Case {
        const char* name;
        QByteArray xml;
        QString message;
        const char* mesAfter;
        int rollBacks; // of the entity's transaction
    };
    const Case cases[] = {
        {"current-account root", "<DetalheMovimentoMensal><MovimentoMensal/></DetalheMovimentoMensal>",
         "Arquivo XML referente ao 1º Mês não é de Contas Contábeis!!!", "1", 0},
        // The month element comes first, so the slot has advanced already.
        {"wrong year", ledgerXml(record("1", "999999999"), "2023"),
         "Arquivo XML não é referente ao Exercício de 2024!!!", "2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(sources());
        w.FormShow();
        insert(w, fixture("contabil_aceito.xml"));
        takeMessages();
        data->entity.rollBacks = 0;

        insert(w, xmlFile(QStringLiteral("rejected.xml"), c.xml));
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(data->entity.rollBacks, c.rollBacks);
        EXPECT_EQ(w.SITUACAO, WalkStatus::Rejected);
        EXPECT_EQ(slotText(w.MES), c.mesAfter);
        EXPECT_EQ(w.CdsCompara.recordCount(), 4);
        EXPECT_FALSE(w.CdsCompara.locate({0, 1}, {"1", "999999999"}));
        EXPECT_FALSE(ui.waitVisible());
    }
}

TEST_F(ContabilRoadTest, LowerCaseRootAndAnAccountOutsideTheChart)
{
    Window w(sources());
    w.FormShow();
    insert(w,
           xmlFile(QStringLiteral("lower.xml"), ledgerXml(record("1", "111"), "2024", true, "balancetecontabilgeral")));
    EXPECT_EQ(takeMessages(), QStringList{"Informe o próximo arquivo!"});
    ASSERT_EQ(w.CdsCompara.recordCount(), 1);
    // An account that the chart does not hold has no name and no type.
    EXPECT_EQ(w.CdsCompara.value("NOME_CONPLA"), "");
    EXPECT_EQ(w.CdsCompara.value("TIPOCONTA"), "");
}

// The chart is looked at once per merge, for the codes of the rows it
// appends, and every row takes the answer its own code's lookup gives: two
// entities sharing a code, a code with trailing blanks, a code outside the
// chart, and a row updated by the second file, which asks nothing more.
TEST_F(ContabilRoadTest, TheChartIsLookedAtOncePerMergeWithEachCodesOwnAnswer)
{
    Window w(sources());
    w.FormShow();
    insert(w, xmlFile(QStringLiteral("um.xml"), ledgerXml(record("1", "111110200") + record("2", "111110200")
                                                          + record("1", "111000000  ") + record("1", "999"))));
    EXPECT_EQ(data->chart.looks, 1);
    insert(w, xmlFile(QStringLiteral("dois.xml"), ledgerXml(record("1", "111110200") + record("1", "211100000"))));
    EXPECT_EQ(data->chart.looks, 2);
    EXPECT_EQ(data->chart.singleLookups, 0);
    std::map<std::string, std::pair<std::string, std::string>> named;
    for (const auto& row : rows(w.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "NOME_CONPLA", "TIPOCONTA"}))
        named[row.at("ENTIDADE") + "/" + row.at("CONTACONTABIL")] = {row.at("NOME_CONPLA"), row.at("TIPOCONTA")};
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"1/111110200", {"Bancos Conta Movimento – Recursos Próprios", "A"}},
        {"2/111110200", {"Bancos Conta Movimento – Recursos Próprios", "A"}},
        {"1/111000000  ", {"Ativo Circulante", "S"}},
        {"1/999", {"", ""}},
        {"1/211100000", {"Pessoal a Pagar", "A"}},
    };
    EXPECT_EQ(named, expected);
}

TEST_F(ContabilRoadTest, AKeyTheFileRepeatsKeepsOneRowWithTheLaterValues)
{
    Window w(sources());
    w.FormShow();
    insert(w, xmlFile("um.xml", ledgerXml(record("1", "111000000", "1.00") + record("1", "211100000", "2.00"))));
    EXPECT_EQ(takeMessages(), QStringList{"Informe o próximo arquivo!"});
    // A key of the first file twice, a new key twice (once with its entity
    // written "01"), each pair apart in the file.
    insert(w,
           xmlFile("dois.xml",
                   ledgerXml(record("1", "211100000", "5.00") + record("1", "999000000", "3.00")
                             + record("1", "111000000", "7.00") + record("01", "999000000", "4.00")
                             + record("1", "211100000", "6.00"))));
    takeMessages();
    using Row = std::map<std::string, std::string>;
    const std::vector<Row> expected = {
        {{"CONTACONTABIL", "111000000"}, {"SALDOINICIAL1", "1.00"}, {"SALDOINICIAL2", "7.00"}},
        {{"CONTACONTABIL", "211100000"}, {"SALDOINICIAL1", "2.00"}, {"SALDOINICIAL2", "6.00"}},
        {{"CONTACONTABIL", "999000000"}, {"SALDOINICIAL1", ""}, {"SALDOINICIAL2", "4.00"}},
    };
    EXPECT_EQ(rows(w.CdsCompara, {"CONTACONTABIL", "SALDOINICIAL1", "SALDOINICIAL2"}), expected);
    // The later record wins, and the user is told which keys the file repeats.
    EXPECT_TRUE(w.repeatedKeys[0].isEmpty());
    EXPECT_EQ(w.repeatedKeys[1], (QStringList{"1 / 211100000", "1 / 999000000"}));
    EXPECT_EQ(w.repeatedKeysNote(),
              QStringLiteral("Chaves repetidas no arquivo (vale o último registro) | "
                             "XML 2: 1 / 211100000; 1 / 999000000"));
    ui.queueAnswer(MsgAnswer::Yes);
    w.RzBitBtn1Click(); // cleared: nothing more to tell
    EXPECT_TRUE(w.repeatedKeysNote().isEmpty());
}

// A file whose reading meets no month element does not say which file it is:
// rejected with a message (as the second file too, whose values would
// otherwise overwrite the first file's), which says how the element was
// written when only its prefix kept it from being the month element.
TEST_F(ContabilRoadTest, FileWithoutMonthIsRejected)
{
    // A month element of another namespace is not the month (one written with
    // another prefix for the AUDESP namespace is, as any other element).
    const QByteArray otherNamespace =
        ledgerXml(record("1", "111", "9.00"))
            .replace("<gen:MesExercicio>3</gen:MesExercicio>",
                     "<g:MesExercicio xmlns:g=\"urn:outro\">3</g:MesExercicio>");
    struct Case {
        const char* what;
        bool first;
        QByteArray file;
        const char* reason;
    };
    const Case cases[] = {
        {"first file without month", false, ledgerXml(record("1", "111", "9.00"), "2024", false), nullptr},
        {"second file without month", true, ledgerXml(record("1", "111", "9.00"), "2024", false), nullptr},
        {"second file, month of another namespace", true, otherNamespace,
         "O elemento do mês está escrito \"g:MesExercicio\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w(sources());
        w.FormShow();
        if (c.first) {
            insert(w, xmlFile(QStringLiteral("um.xml"), ledgerXml(record("1", "111", "1.00"))));
            takeMessages();
        }
        insert(w, xmlFile(QStringLiteral("nomonth.xml"), c.file));
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith("Arquivo XML sem o elemento do mês")) << shown.first().toStdString();
        if (c.reason)
            EXPECT_TRUE(shown.first().contains(QString::fromUtf8(c.reason))) << shown.first().toStdString();
        EXPECT_EQ(slotText(w.MES), c.first ? "1" : "0");
        EXPECT_EQ(w.SITUACAO, WalkStatus::Rejected);
        EXPECT_EQ(w.CdsCompara.recordCount(), c.first ? 1 : 0);
        if (c.first)
            EXPECT_EQ(w.CdsCompara.value("SALDOINICIAL1"), "1.00");
    }
}

TEST_F(ContabilRoadTest, InputErrorsOfInserirDados)
{
    Window w(sources());
    w.FormShow();
    bool focused = false;
    w.onFocusFileBox = [&] { focused = true; };

    insert(w, QStringLiteral("   "));
    EXPECT_EQ(takeMessages(), QStringList{"Informe o Arquivo XML!!!"});
    EXPECT_TRUE(focused);
    EXPECT_EQ(w.ARQUIVO, "");
}

// A file gone between its check and its reading, as the first or as the
// second file: one message, and nothing else (no word of the month element,
// no analysis); the comparison and the slot as they were.
TEST_F(ContabilRoadTest, FileGoneAfterTheCheckGivesOneMessage)
{
    // A schema check that passes a file that is no longer there.
    struct AcceptsAnything : TFrmContabil {
        using TFrmContabil::TFrmContabil;
        bool Valida_xml(const QString& path) override
        {
            if (QFile::exists(path))
                XMLDoc.loadFromFile(path.toStdString());
            return true;
        }
    };
    for (bool afterFirst : {false, true}) {
        SCOPED_TRACE(afterFirst);
        AcceptsAnything w(sources());
        w.FormShow();
        if (afterFirst)
            insert(w, fixture("contabil_aceito.xml"));
        takeMessages();
        const int rows = w.CdsCompara.recordCount();
        const FileSlot slot = w.MES;

        const QString gone = dir.path() + "/sumiu.xml";
        insert(w, gone);
        EXPECT_EQ(takeMessages(), QStringList{"Arquivo do XML não encontrado - " + gone + "!"});
        EXPECT_EQ(w.MES, slot);
        EXPECT_EQ(w.CdsCompara.recordCount(), rows);
    }
}

TEST_F(ContabilRoadTest, EntityThatIsNotANumberEndsTheInsertion)
{
    Window w(sources());
    w.FormShow();
    const QString path = xmlFile(QStringLiteral("entity.xml"), ledgerXml(record("1", "111") + record("X1", "222")));
    try {
        insert(w, path);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("X1"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_EQ(w.CdsCompara.recordCount(), 0);
    EXPECT_GE(w.CdsArq1.size(), 1u); // the rows read before the error stay
}

// A window is built with the data module it reads from. One built without
// any does not borrow the one the process has: the schema check and the
// reading each stop with their message, and nothing is merged.
TEST_F(ContabilRoadTest, WindowBuiltWithoutADataModuleStopsWithItsMessage)
{
    TFrmContabil checked(nullptr);
    Window loadOnly(nullptr);
    const struct {
        TFrmContabil* window;
        const char* message;
    } cases[] = {
        {&checked, "O módulo de dados não foi criado: não há pasta nem nomes de esquemas XSD."},
        {&loadOnly, "O módulo de dados não foi criado; não é possível consultar o banco de dados."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        c.window->FormShow();
        try {
            insert(*c.window, fixture("contabil_aceito.xml"));
            FAIL() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(ui.waitVisible());
        EXPECT_EQ(c.window->CdsCompara.recordCount(), 0);
        EXPECT_EQ(c.window->MES, FileSlot::None);
    }
}

} // namespace
