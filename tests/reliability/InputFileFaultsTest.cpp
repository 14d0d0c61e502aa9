// Input files that break under the program: a file cut in the middle of a
// record, a file deleted after it was validated and before it is merged.
// Each gives a clear message, keeps the analysis already made, and the next
// file is read as if nothing had happened. A file cut or emptied after its
// check was already read by it: what was checked is what is compared.
#include "data/TDM.h"
#include "ledger/TFrmContabil.h"
#include "reliability/ReliabilityFixture.h"

using namespace vx;
using namespace vx::test;

namespace {

QString sample(const char* name)
{
    return sourceRoot() + QStringLiteral("/demo/samples/") + QLatin1String(name);
}

// The ledger window with something done to the file right after its schema check.
class WindowWithAfterCheck : public TFrmContabil {
public:
    using TFrmContabil::TFrmContabil;
    std::function<void(const QString&)> afterCheck;

protected:
    bool Valida_xml(const QString& path) override
    {
        const bool ok = TFrmContabil::Valida_xml(path);
        if (ok && afterCheck)
            afterCheck(path);
        return ok;
    }
};

class InputFileFaults : public ReliabilityFixture {
protected:
    bool withDatabase() const override { return true; }
    void SetUp() override
    {
        ReliabilityFixture::SetUp();
        dm = std::make_unique<TDM>();
        dm->openConnection();
        accepted = tmp.filePath(QStringLiteral("aceito.xml"));
        regenerated = tmp.filePath(QStringLiteral("gerado.xml"));
        ASSERT_TRUE(QFile::copy(sample("Balancete_conta_contabil_marco_2024_aceito.xml"), accepted));
        ASSERT_TRUE(QFile::copy(sample("Balancete_conta_contabil_marco_2024_gerado.xml"), regenerated));
    }
    void TearDown() override
    {
        dm.reset();
        ReliabilityFixture::TearDown();
    }

    bool insert(TFrmContabil& w, const QString& path)
    {
        w.EdtArq1 = path;
        return runAsCommand([&] { w.BtnOkClick(); });
    }

    // The comparison after both good files, to compare the faulty roads with.
    QByteArray referencePacket()
    {
        TFrmContabil w(dm.get());
        w.FormShow();
        insert(w, accepted);
        insert(w, regenerated);
        dialogs.clear();
        return QByteArray::fromStdString(w.CdsCompara.saveToString());
    }

    std::unique_ptr<TDM> dm;
    QString accepted;
    QString regenerated;
};

TEST_F(InputFileFaults, FileCutInTheMiddleOfARecord)
{
    const QByteArray reference = referencePacket();
    const QByteArray whole = readFile(regenerated);
    const int cut = whole.indexOf("<ContaContabil>", whole.indexOf("MovimentoMensal")) + 20;
    ASSERT_GT(cut, 20);
    const QString damaged = tmp.filePath(QStringLiteral("cortado.xml"));
    writeFile(damaged, whole.left(cut));

    TFrmContabil w(dm.get());
    w.FormShow();
    insert(w, accepted);
    const int rowsAfterFirst = w.CdsCompara.recordCount();
    dialogs.clear();
    insert(w, damaged);
    ASSERT_FALSE(dialogs.messages.empty());
    const QString text = dialogs.messageTexts().join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QStringLiteral("Arquivo XML com Erros"))) << text.toStdString();
    EXPECT_EQ(w.CdsCompara.recordCount(), rowsAfterFirst);
    EXPECT_EQ(slotText(w.MES), QStringLiteral("1"));
    EXPECT_EQ(readFile(damaged), whole.left(cut));

    dialogs.clear();
    insert(w, regenerated);
    EXPECT_EQ(QByteArray::fromStdString(w.CdsCompara.saveToString()), reference);
}

TEST_F(InputFileFaults, FileDeletedOrCutBetweenCheckAndReading)
{
    const QByteArray reference = referencePacket();
    const QByteArray whole = readFile(regenerated);
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool readByItsCheck; // the rows its check read along are merged
    };
    const std::vector<Case> cases = {
        {"deleted", [](const QString& p) { QFile::remove(p); }, false},
        {"cut in a record", [&](const QString& p) { writeFile(p, whole.left(whole.size() * 2 / 3)); }, true},
        {"emptied", [](const QString& p) { writeFile(p, QByteArray()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(regenerated, whole);
        WindowWithAfterCheck w(dm.get());
        w.FormShow();
        insert(w, accepted);
        const int rowsAfterFirst = w.CdsCompara.recordCount();
        dialogs.clear();
        w.afterCheck = c.change;
        insert(w, regenerated);
        EXPECT_FALSE(dialogs.waitVisible());
        if (c.readByItsCheck) {
            EXPECT_EQ(QByteArray::fromStdString(w.CdsCompara.saveToString()), reference)
                << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_FALSE(dialogs.messages.empty());
        for (const QString& text : dialogs.messageTexts())
            EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_EQ(w.CdsCompara.recordCount(), rowsAfterFirst);

        // The file comes back whole: the comparison is the same as without the fault.
        w.afterCheck = nullptr;
        writeFile(regenerated, whole);
        dialogs.clear();
        insert(w, regenerated);
        EXPECT_EQ(QByteArray::fromStdString(w.CdsCompara.saveToString()), reference)
            << dialogs.messageTexts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
