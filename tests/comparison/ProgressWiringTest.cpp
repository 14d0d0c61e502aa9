// The wait dialog hears how far the validation and the reading of a file got.
#include "ledger/ComparisonTestBase.h"
#include "ledger/TFrmContabil.h"

namespace vx::test {

namespace {

class ProgressRecorder : public ScriptedDialogService {
public:
    void waitProgress(qint64 done, qint64 total, const QString& text) override
    {
        texts << text;
        lastDone = done;
        lastTotal = total;
    }
    QStringList texts;
    qint64 lastDone = 0;
    qint64 lastTotal = 0;
};

} // namespace

using ProgressWiringTest = ComparisonTestBase;

TEST_F(ProgressWiringTest, ValidationAndReadingReportTheShareOfTheFile)
{
    ProgressRecorder recorder;
    installDialogService(&recorder);
    TFrmContabil window(sources());
    window.FormShow();
    window.EdtArq1 = sourceRoot() + QStringLiteral("/demo/samples/Balancete_conta_contabil_marco_2024_aceito.xml");
    window.BtnOkClick();
    EXPECT_EQ(slotText(window.MES), QStringLiteral("1"))
        << recorder.messageTexts().join(QStringLiteral(" | ")).toStdString();

    // The validation names the schema that validates the file.
    const QStringList validating =
        recorder.texts.filter(QStringLiteral("Validando com AUDESP_CONTASCONTABEIS_2024_A.XSD: "));
    const QStringList reading = recorder.texts.filter(QStringLiteral("Lendo o arquivo: "));
    ASSERT_FALSE(validating.isEmpty()) << recorder.texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_FALSE(reading.isEmpty()) << recorder.texts.join(QStringLiteral(" | ")).toStdString();
    // Each step ends by telling the whole file was done.
    EXPECT_TRUE(validating.last().endsWith(QStringLiteral("(100%)"))) << validating.last().toStdString();
    EXPECT_TRUE(reading.last().endsWith(QStringLiteral("(100%)"))) << reading.last().toStdString();
    EXPECT_EQ(recorder.lastDone, recorder.lastTotal);
    // No report without a text: the dialog always has something to show.
    EXPECT_FALSE(recorder.texts.contains(QString()));
    installDialogService(&ui);
}

} // namespace vx::test
