// Reading one ledger-account file into its rows: codes cut to
// their widths, compared values never cut, the row-complete rule, records
// nested at any depth.
#include "ledger/LedgerTestBase.h"

using namespace vx;
using namespace vx::test;

namespace {

// A field of a file's row by its name.
std::string fieldOf(const LedgerRecord& row, std::string_view name)
{
    if (name == "ENTIDADE")
        return std::string(row.entidade());
    if (name == "CONTACONTABIL")
        return std::string(row.conta());
    for (const ValueColumn& c : ValueColumns::all())
        if (c.element == name)
            return std::string(row.value(c.id));
    ADD_FAILURE() << "no field " << name;
    return {};
}

class ContabilReadingTest : public LedgerTestBase {
protected:
    // Reads a document as "Inserir Dados" does up to the merge.
    void read(Window& w, const QByteArray& records)
    {
        w.XMLDoc.loadFromFile(xmlFile(QStringLiteral("read.xml"), ledgerXml(records)).toStdString());
        w.SITUACAO = WalkStatus::NotStarted;
        w.GRAVAR = true;
        w.Carregar();
    }

    // The fields of every row, by name.
    static std::vector<std::map<std::string, std::string>> rows(const RecordList<LedgerRecord>& list,
                                                                const std::vector<std::string>& fields)
    {
        std::vector<std::map<std::string, std::string>> out;
        for (const LedgerRecord& row : list) {
            auto& values = out.emplace_back();
            for (const std::string& f : fields)
                values[f] = fieldOf(row, f);
        }
        return out;
    }
};

TEST_F(ContabilReadingTest, LongCodesAreCutAndLongNaturesRefuseTheFile)
{
    Window w(sources());
    read(w,
         "<ContaMovimento><EntidadeCTB>0000000000000000017</EntidadeCTB>"
         "<ContaContabil>123456789012345678XYZ</ContaContabil><SaldoInicial>1.00</SaldoInicial>"
         "<NatInicial>D</NatInicial><MovimentoDebito>2</MovimentoDebito><MovimentoCredito>3</MovimentoCredito>"
         "<SaldoFinal> 4,0 </SaldoFinal><NatFinal>C</NatFinal></ContaMovimento>");
    ASSERT_EQ(w.CdsArq1.size(), 1u);
    // The entity's first 18 characters, "000000000000000001", read as a number.
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "ENTIDADE"), "1");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "CONTACONTABIL"), "123456789012345678");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "SALDOFINAL"), " 4,0 "); // as written: no trimming, no number reading
    EXPECT_TRUE(takeMessages().isEmpty());

    // A nature is compared: cut to one character, "DX" would equal "D".
    for (const char* nature : {"<NatInicial>DX</NatInicial><NatFinal>C</NatFinal>",
                               "<NatInicial>D</NatInicial><NatFinal>Cé</NatFinal>"}) {
        SCOPED_TRACE(nature);
        Window refused(sources());
        read(refused, QByteArray("<ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>111</ContaContabil>"
                                 "<SaldoInicial>1.00</SaldoInicial><MovimentoDebito>2</MovimentoDebito>"
                                 "<MovimentoCredito>3</MovimentoCredito><SaldoFinal>4</SaldoFinal>")
                          + nature + "</ContaMovimento>");
        EXPECT_EQ(refused.SITUACAO, WalkStatus::Rejected);
        const QStringList said = takeMessages();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith("Arquivo recusado: o registro 1 (conta 111) tem no campo NAT")) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains("um valor de 2 caracteres, e a comparação guarda no máximo 1.")) << said[0].toStdString();
    }
}

TEST_F(ContabilReadingTest, IncompleteRecordsFillOneRow)
{
    Window w(sources());
    read(w,
         // first half of a row, then the second half in the next record
         "<ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>111</ContaContabil>"
         "<SaldoInicial>1.00</SaldoInicial><NatInicial>D</NatInicial></ContaMovimento>"
         "<ContaMovimento><MovimentoDebito>2.00</MovimentoDebito><MovimentoCredito>3.00</MovimentoCredito>"
         "<Grupo><SaldoFinal>4.00</SaldoFinal></Grupo><NatFinal>C</NatFinal></ContaMovimento>"
             // a complete record opens a new row
             + record("1", "222")
             // an empty value element is not read: this row stays open to the end
             + "<ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>333</ContaContabil>"
               "<SaldoInicial/><NatInicial>D</NatInicial><MovimentoDebito>0</MovimentoDebito>"
               "<MovimentoCredito>0</MovimentoCredito><SaldoFinal>0</SaldoFinal><NatFinal>D</NatFinal></"
               "ContaMovimento>");

    using Row = std::map<std::string, std::string>;
    const std::vector<Row> expected = {
        {{"CONTACONTABIL", "111"},
         {"SALDOINICIAL", "1.00"},
         {"MOVIMENTODEBITO", "2.00"},
         {"SALDOFINAL", "4.00"},
         {"NATFINAL", "C"}},
        {{"CONTACONTABIL", "222"},
         {"SALDOINICIAL", "1.00"},
         {"MOVIMENTODEBITO", "0.00"},
         {"SALDOFINAL", "1.00"},
         {"NATFINAL", "D"}},
        {{"CONTACONTABIL", "333"},
         {"SALDOINICIAL", ""},
         {"MOVIMENTODEBITO", "0"},
         {"SALDOFINAL", "0"},
         {"NATFINAL", "D"}},
    };
    EXPECT_EQ(rows(w.CdsArq1, {"CONTACONTABIL", "SALDOINICIAL", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"}),
              expected);
    EXPECT_FALSE(w.GRAVAR);
}

TEST_F(ContabilReadingTest, ValuesOutsideRecordsAndTextChildrenAreNotRows)
{
    Window w(sources());
    read(w, "<EntidadeCTB>9</EntidadeCTB>" + record("1", "111"));
    ASSERT_EQ(w.CdsArq1.size(), 1u);
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "ENTIDADE"), "1");
}

} // namespace
