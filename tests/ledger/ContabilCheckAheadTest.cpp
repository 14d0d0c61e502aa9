// The second file checked and read ahead, as the command line reads it,
// leaves the comparison, the messages and the reading's state exactly as the
// file checked and read in its turn does.
#include "ledger/LedgerTestBase.h"
#include "ledger/CheckAheadRun.h"

using namespace vx;
using namespace vx::test;

namespace {

// Each comparison runs twice through compareFiles, which builds a new window per run and clears
// the shared ui first, so messages of one run never count in the other.
class ContabilCheckAheadTest : public LedgerTestBase {
protected:
    ComparisonOutcome compare(const QString& first, const QString& second, bool readAhead)
    {
        // GRAVAR is false when the last record left its row incomplete. Adding it to the outcome
        // catches a read-ahead whose rows match but whose walk ended in another state.
        return compareFiles<TFrmContabil>(sources(), ui, first, second, readAhead, [](TFrmContabil& w) {
            return std::string(w.GRAVAR ? "GRAVAR" : "linha aberta");
        });
    }
};

TEST_F(ContabilCheckAheadTest, FileReadAheadComparesAsTheFileReadInItsTurn)
{
    // A record that leaves values empty keeps its row open for the next one.
    const QByteArray opening = "<ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>113</ContaContabil>"
                               "<SaldoInicial>4.00</SaldoInicial><NatInicial>D</NatInicial></ContaMovimento>";
    // This record carries neither entity nor account, so its values can only complete the row that
    // `opening` left open.
    const QByteArray closing = "<ContaMovimento><MovimentoDebito>0.00</MovimentoDebito><MovimentoCredito>1.00"
                               "</MovimentoCredito><SaldoFinal>3.00</SaldoFinal><NatFinal>D</NatFinal>"
                               "</ContaMovimento>";
    const QByteArray month = "<gen:MesExercicio>3</gen:MesExercicio>";
    struct Case {
        const char* name;
        QByteArray second;
    };
    const Case cases[] = {
        {"changed and new accounts", ledgerXml(record("1", "111", "1.00", "5.00") + record("1", "114"))},
        {"a row completed by the next record, the last one left open", ledgerXml(opening + closing + opening)},
        {"a key repeated", ledgerXml(record("1", "112") + record("1", "111") + record("1", "112", "9.00"))},
        {"another exercise year", ledgerXml(record("1", "111"), "2023")},
        {"another kind of file", ledgerXml(record("1", "111"), "2024", true, "DetalheMovimentoMensal")},
        {"no records", ledgerXml("")},
        {"no month", ledgerXml(record("1", "111"), "2024", false)},
        {"a month among the records", ledgerXml(record("1", "111") + month + record("1", "112"))},
    };
    // File 1 holds accounts 111 and 112, which decides what each case means: 114, for instance,
    // exists only in file 2.
    const QString first = xmlFile("primeiro.xml", ledgerXml(record("1", "111") + record("1", "112", "2.00")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString second = xmlFile("segundo.xml", c.second);
        // The defaulted operator== covers every field, but PrintTo gives the packet only as a byte
        // count, so two different packets of equal size print alike on failure.
        EXPECT_EQ(compare(first, second, true), compare(first, second, false));
    }
}

TEST_F(ContabilCheckAheadTest, TheSameFileTwiceIsRefusedInItsTurn)
{
    // checkAhead receives the same path that the first insertion then uses, yet the refusal must
    // still come at the second insertion.
    const QString file = xmlFile("mesmo.xml", ledgerXml(record("1", "111") + record("1", "112", "2.00")));
    const ComparisonOutcome ahead = compare(file, file, true);
    EXPECT_EQ(ahead, compare(file, file, false));
    // Equal outcomes alone would also pass if both runs accepted the file, so the refusal itself
    // is checked as the last message.
    EXPECT_EQ(ahead.messages.last(), "O arquivo informado é o mesmo já inserido como arquivo 1 (mesmo.xml).\r"
                                     "Informe o arquivo gerado agora para comparar com ele.");
}

} // namespace
