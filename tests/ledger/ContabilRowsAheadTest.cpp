// The second file's rows read ahead, as the command line reads them, leave
// the comparison, the messages and the reading's state exactly as the file
// read in its turn does; rows that could not stand for that reading are let
// go and the file is read as usual.
#include "ledger/LedgerTestBase.h"
#include "ledger/RowsAheadRun.h"

using namespace vx;
using namespace vx::test;

namespace {

// Compares two ledger-account files twice, once with the second file's rows read ahead and once
// without, and requires equal results. The compare helper runs compareFiles, which opens a new
// window per run and gathers the saved table, messages, repeated keys and state into a
// ComparisonOutcome, whose equality covers every field. The last test drives a window by hand,
// because it must rewrite the second file between the start of its check and its insertion.
class ContabilRowsAheadTest : public LedgerTestBase {
protected:
    ComparisonOutcome compare(const QString& first, const QString& second, bool readAhead)
    {
        // The flag tells whether the last record left its row open, which the saved table alone
        // need not show.
        return compareFiles<TFrmContabil>(*dm, ui, first, second, readAhead, [](TFrmContabil& w) {
            return std::string(w.GRAVAR ? "GRAVAR" : "linha aberta");
        });
    }
};

TEST_F(ContabilRowsAheadTest, RowsReadAheadCompareAsTheFileReadInItsTurn)
{
    // A record that leaves values empty keeps its row open for the next one.
    const QByteArray opening = "<ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>113</ContaContabil>"
                               "<SaldoInicial>4.00</SaldoInicial><NatInicial>D</NatInicial></ContaMovimento>";
    const QByteArray closing = "<ContaMovimento><MovimentoDebito>0.00</MovimentoDebito><MovimentoCredito>1.00"
                               "</MovimentoCredito><SaldoFinal>3.00</SaldoFinal><NatFinal>D</NatFinal>"
                               "</ContaMovimento>";
    // Placed among the records, this comes in addition to the month that ledgerXml writes in the
    // descriptor.
    const QByteArray month = "<gen:MesExercicio>3</gen:MesExercicio>";
    struct Case {
        const char* name;
        QByteArray second;
        bool fits; // the rows read ahead are taken
    };
    const Case cases[] = {
        {"changed and new accounts", ledgerXml(record("1", "111", "1.00", "5.00") + record("1", "114")), true},
        {"a row completed by the next record, the last one left open", ledgerXml(opening + closing + opening), true},
        {"a key repeated", ledgerXml(record("1", "112") + record("1", "111") + record("1", "112", "9.00")), true},
        {"another exercise year", ledgerXml(record("1", "111"), "2023"), true},
        {"another kind of file", ledgerXml(record("1", "111"), "2024", true, "DetalheMovimentoMensal"), true},
        {"no records", ledgerXml(""), true},
        {"no month", ledgerXml(record("1", "111"), "2024", false), false},
        {"a month among the records", ledgerXml(record("1", "111") + month + record("1", "112")), false},
    };
    const QString first = xmlFile("primeiro.xml", ledgerXml(record("1", "111") + record("1", "112", "2.00")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString second = xmlFile("segundo.xml", c.second);
        // Checked apart from the outcomes, which would also be equal if the rows were let go and
        // the file read as usual.
        EXPECT_EQ(rowsReadAheadFit<TFrmContabil>(*dm, second), c.fits);
        EXPECT_EQ(compare(first, second, true), compare(first, second, false));
    }
}

TEST_F(ContabilRowsAheadTest, TheSameFileTwiceIsRefusedInItsTurn)
{
    const QString file = xmlFile("mesmo.xml", ledgerXml(record("1", "111") + record("1", "112", "2.00")));
    const ComparisonOutcome ahead = compare(file, file, true);
    EXPECT_EQ(ahead, compare(file, file, false));
    // Equal outcomes alone would also hold if both runs accepted the file, so the refusal itself
    // is pinned.
    EXPECT_EQ(ahead.messages.last(), "O arquivo informado é o mesmo já inserido como arquivo 1 (mesmo.xml).\r"
                                     "Informe o arquivo gerado agora para comparar com ele.");
}

TEST_F(ContabilRowsAheadTest, AFileChangedAfterItsRowsWereReadIsReadAsItIsNow)
{
    const QString first = xmlFile("primeiro.xml", ledgerXml(record("1", "111")));
    const QString second = xmlFile("segundo.xml", ledgerXml(record("1", "111")));
    const QByteArray changed = ledgerXml(record("1", "111", "7.00") + record("1", "115"));

    ui.clear();
    RecordingWindow<TFrmContabil> w(dm.get());
    w.FormShow();
    // Must start before the file is rewritten, so that the check begins on the old content.
    ValidationPrefetch check(second.toStdString(), "", "", w.subtreeTest(), w.readRowsAhead(second, FileSlot::Second));
    insert(w, first);
    writeFile(second, changed);
    insert(w, second);
    const std::string packet = w.CdsCompara.saveToString();

    // Only the packets are compared, as the two second files differ in name.
    const QString now = xmlFile("agora.xml", changed);
    EXPECT_EQ(packet, compare(first, now, false).packet);
    // Accounts 111 and 115 make two rows; the old content, with 111 alone, would give one.
    ASSERT_EQ(w.CdsCompara.recordCount(), 2);
}

} // namespace
