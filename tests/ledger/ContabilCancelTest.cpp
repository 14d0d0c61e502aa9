// "Cancelar" pressed in the wait dialog while a file is checked and read (on
// a worker), or while the saved analysis is read back: the comparison stays
// as it was before, one message says so, and the window goes on working.
#include "ledger/LedgerTestBase.h"
#include <QFile>
#include <functional>

using namespace vx;
using namespace vx::test;

namespace {

const QString kCancelled = QStringLiteral("Operação Cancelada!!!");
const QString kInsertionCancelled =
    kCancelled + QStringLiteral("\rO arquivo não foi inserido; a comparação continua como estava.");

class ContabilCancelTest : public LedgerTestBase {
protected:
    // What an insertion may not leave changed when it is cancelled.
    struct State {
        std::vector<std::map<std::string, std::string>> rows;
        FileSlot slot;
        QString files;
        bool modified;
        QStringList repeated1;
        QStringList repeated2;
        bool operator==(const State&) const = default;
    };
    static State stateOf(TFrmContabil& w)
    {
        return {rows(w.CdsCompara, {"ENTIDADE", "CONTACONTABIL", "SALDOINICIAL1", "CREDITO1", "SALDOINICIAL2",
                                    "CREDITO2", "SITUACAO", "DESCSITUACAO", "NOME_CONPLA"}),
                w.MES,
                w.files.caption(),
                w.modified,
                w.repeatedKeys[0],
                w.repeatedKeys[1]};
    }
    // A file 1 whose key repeats, so that the repeated keys are kept too.
    QString repeatingFirstFile()
    {
        return xmlFile(QStringLiteral("repete.xml"),
                       ledgerXml(record("1", "111000000") + record("1", "111000000", "2.00") + record("1", "111110100")));
    }
};

TEST_F(ContabilCancelTest, ACancelledInsertionLeavesTheComparisonAsItWas)
{
    const struct Case {
        const char* name;
        bool schemaCheck;  // the real check (with the reading along it), or a reading on its own
        int filesBefore;   // files inserted before the one cancelled
        int cancelAfter;   // reports before "Cancelar" is pressed
    } cases[] = {
        {"check of file 1, at once", true, 0, 0},
        {"check of file 2, at its first report", true, 1, 1},
        {"check of a third file", true, 2, 1},
        {"reading without a check, file 2", false, 1, 0},
        {"reading without a check, file 2, at its first report", false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataFolder + QStringLiteral("COMPARAMESCONTABIL.XML"));
        std::unique_ptr<TFrmContabil> w =
            c.schemaCheck ? std::make_unique<TFrmContabil>(sources()) : std::make_unique<Window>(sources());
        w->FormShow();
        const QString before[] = {c.schemaCheck ? fixture("contabil_aceito.xml") : repeatingFirstFile(),
                                  fixture("contabil_gerado.xml")};
        for (int i = 0; i < c.filesBefore; ++i)
            insert(*w, before[i]);
        takeMessages();
        const State was = stateOf(*w);

        ui.cancelWaitAfter(c.cancelAfter);
        insert(*w, c.filesBefore == 1 ? fixture("contabil_gerado.xml") : fixture("contabil_aceito.xml"));
        EXPECT_EQ(takeMessages(), QStringList{kInsertionCancelled});
        EXPECT_TRUE(stateOf(*w) == was);
        EXPECT_FALSE(ui.waitVisible());

        // The same file again, not cancelled, goes in as it would have.
        insert(*w, c.filesBefore == 1 ? fixture("contabil_gerado.xml") : fixture("contabil_aceito.xml"));
        const QStringList said = takeMessages();
        EXPECT_FALSE(said.contains(kInsertionCancelled));
        EXPECT_EQ(slotText(w->MES), c.filesBefore == 1 ? "2" : "1");
        EXPECT_TRUE(w->modified);
    }
}

TEST_F(ContabilCancelTest, ACancelledReloadStartsEmptyAndTheSaveAsksBeforeReplacingTheFile)
{
    const QString saved = dataFolder + QStringLiteral("COMPARAMESCONTABIL.XML");
    {
        TFrmContabil w(sources());
        w.FormShow();
        insert(w, fixture("contabil_aceito.xml"));
        insert(w, fixture("contabil_gerado.xml"));
        ASSERT_TRUE(w.save());
    }
    takeMessages();
    const QByteArray bytes = readFile(saved);

    TFrmContabil w(sources());
    ui.cancelWaitAfter(0);
    w.FormShow();
    EXPECT_EQ(takeMessages(), QStringList{kCancelled + QStringLiteral("\rA análise salva não foi carregada: a janela "
                                                                      "começa vazia e o arquivo salvo não foi "
                                                                      "alterado.")});
    EXPECT_EQ(w.CdsCompara.totalCount(), 0);
    EXPECT_EQ(w.files.caption(), QString());
    EXPECT_FALSE(w.modified);
    EXPECT_EQ(readFile(saved), bytes);

    // A new comparison in its place: the save asks first, and "Não" keeps the file.
    insert(w, fixture("contabil_aceito.xml"));
    takeMessages();
    ui.queueAnswer(MsgAnswer::No);
    EXPECT_FALSE(w.save());
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("A análise salva não foi carregada nesta janela (a leitura "
                                                         "foi cancelada).\rDeseja substituí-la pela análise desta "
                                                         "janela?")});
    EXPECT_EQ(readFile(saved), bytes);
    ui.queueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(w.save());
    takeMessages();
    // Saved once, the window holds what is on disk: no more questions.
    EXPECT_TRUE(w.save());
    EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});

    // Not cancelled, the reload reads it back.
    TFrmContabil again(sources());
    again.FormShow();
    EXPECT_EQ(again.CdsCompara.totalCount(), w.CdsCompara.totalCount());
}

} // namespace
