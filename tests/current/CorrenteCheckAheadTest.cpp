// The second current-account file checked and read ahead, as the command
// line reads it, leaves the comparison, the messages and the reading's state
// (record buffer, record name, keep-entity flag) as the file read in its turn
// does.
#include "current/CorrenteRecordBuffer.h"
#include "current/CurrentTestBase.h"
#include "ledger/CheckAheadRun.h"

using namespace vx;
using namespace vx::test;

namespace {

class CorrenteCheckAheadTest : public CurrentTestBase {
protected:
    ComparisonOutcome compare(const QString& first, const QString& second, bool readAhead)
    {
        return compareFiles<TFrmCorrenteMes>(sources(), ui, first, second, readAhead, [](TFrmCorrenteMes& w) {
            const CorrenteRecordBuffer& b = w.recordBuffer;
            return w.TAGPAI + "|" + b.ENTIDADE + "|" + b.CONTA + "|" + b.CORRENTE + "|" + b.CAMPOS + "|"
                + b.values[ValueColumn::SaldoFinal] + "|" + std::to_string(w.keepEntity);
        });
    }
};

TEST_F(CorrenteCheckAheadTest, FileReadAheadComparesAsTheFileReadInItsTurn)
{
    const QByteArray a = "<R><EntidadeCTB>5</EntidadeCTB><ContaContabil>111</ContaContabil><gen:UO>7</gen:UO>"
                         "<SaldoFinal>1.00</SaldoFinal></R>";
    const QByteArray b = "<R x:a=\"1\"><EntidadeCTB>5</EntidadeCTB><ContaContabil>112</ContaContabil>"
                         "<SaldoFinal>2.00</SaldoFinal></R>";
    const QByteArray bare = "<R><Id>b</Id><SaldoFinal>3.00</SaldoFinal></R>";
    QDir().mkpath(dir.path() + "/CONTA-CONTABIL");
    const QString first = xmlFile("primeiro.xml", currentXml(a + b));
    const QString keepingFirst = xmlFile("CONTA-CONTABIL/primeiro.xml", currentXml(a + b));

    struct Case {
        const char* name;
        QString first;
        QString secondName;
        QByteArray second;
    };
    const Case cases[] = {
        {"changed, new and missing records", first, "segundo.xml", currentXml(bare + a)},
        {"entity and account carried over within the file", first, "CONTA-CONTABIL/segundo.xml",
         currentXml(a + bare + bare)},
        // The first file left the keep-entity flag set: its last record's
        // entity would reach the second file's first record.
        {"the flag left set by the first file", keepingFirst, "segundo-b.xml", currentXml(bare + a)},
        {"another exercise year", first, "ano.xml", currentXml(a, "2023")},
        {"a month inside a record", first, "mes.xml", currentXml(a + "<R><gen:MesExercicio>3</gen:MesExercicio></R>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString second = xmlFile(c.secondName, c.second);
        EXPECT_EQ(compare(c.first, second, true), compare(c.first, second, false));
    }
}

} // namespace
