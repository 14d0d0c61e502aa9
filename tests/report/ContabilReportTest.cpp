// The printed analysis of the ledger-account window, rendered to PDF and read
// back with the poppler tools.
#include "ledger/ContabilReport.h"
#include "ledger/TFrmContabil.h"
#include "report/ComparisonReportFixture.h"
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <map>

namespace vx::test {
namespace {

using ContabilReportTest = ComparisonReportFixture<TFrmContabil>;


// These tests print a small comparison table to a real PDF and check the text that comes back.
// Each printing test fills the window's table through the fixture's addRow, sets any index,
// filter, file names or current row, and only then builds a ContabilReport on the window and calls
// writePdf. Text and page counts are read from the finished file, whole or page by page. Where
// extracted text cannot show whether something fits or lines up, the tests read the item positions
// and fonts from report.engine() instead. The description below is shared, so the text put into a
// row is exactly the text searched for in the PDF.
const char* kInitialDiff = "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2";

TEST_F(ContabilReportTest, HeaderGroupsAndRowsOfTheShownTable)
{
    addRow({{"ENTIDADE", "1"},
            {"CONTACONTABIL", "111110100"},
            {"SALDOINICIAL1", "10.00"},
            {"SALDOINICIAL2", "12.50"},
            {"CREDITO1", "3.00"},
            {"CREDITO2", "3.00"},
            {"SITUACAO", "DF"},
            {"DESCSITUACAO", kInitialDiff}});
    addRow({{"ENTIDADE", "1"},
            {"CONTACONTABIL", "111110200"},
            {"SALDOINICIAL1", "7.00"},
            {"SALDOINICIAL2", "7.00"},
            {"DESCSITUACAO", "DESCRICAO SEM MARCA"}});
    addRow({{"ENTIDADE", "2"}, {"CONTACONTABIL", "211110100"}, {"SALDOFINAL1", "99.99"}});
    window.CdsCompara.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    // The view position counts from 0 and recNo from 1, so this is record 2 in the check at the
    // end. It is the middle of three rows: a print that left the table on its first or last row
    // would be noticed.
    window.CdsCompara.moveToView(1);

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("contabil.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf);

    for (const char* expected :
         {"PREF. MUNICIPAL DE SÃO JOSÉ DO VALE", "PRAÇA DA MATRIZ, 100 - CENTRO", "46.523.015/0001-35",
          "Analise de Inconsistências Conta Contábil", "Página:", "ENTIDADE:", "111110100", "111110200",
          "211110100", "12.50", "99.99", "Saldo Inicial Arquivo 1", "Nat. Final Arquivo 2", kInitialDiff})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // A row without a mark prints no status, whatever its description holds.
    EXPECT_FALSE(text.contains(QStringLiteral("DESCRICAO SEM MARCA")));
    // One group header per entity.
    EXPECT_EQ(text.count(QStringLiteral("ENTIDADE:")), 2);
    // The rows' page, then the summary.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // The total counts the summary page too, so it has to be known before the first page is drawn.
    EXPECT_TRUE(pdfText(pdf, 1).contains(QStringLiteral("1 de 2")));
    // Printing leaves the grid's current row where it was.
    EXPECT_EQ(window.CdsCompara.recNo(), 2);
}

TEST_F(ContabilReportTest, CaptionsNameTheFilesByRoleAndMonthAndFitTheirPlaces)
{
    // The role word in each caption matches a word in the file name. The year is shortened in the
    // column captions (12/24) and whole in the lines that name the files (12/2024).
    window.files.of(1).fileName = QStringLiteral("Balancete_marco_aceito.xml");
    window.files.of(1).month = QStringLiteral("12");
    window.files.of(1).year = QStringLiteral("2024");
    window.files.of(2).fileName = QStringLiteral("Balancete_marco_gerado.xml");
    window.files.of(2).month = QStringLiteral("12");
    window.files.of(2).year = QStringLiteral("2024");
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "111110100"}, {"SALDOINICIAL1", "10.00"}});

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("papeis.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf, 1);
    for (const char* expected :
         {"Saldo Inicial aceito 12/24", "Saldo Inicial gerado 12/24", "Crédito aceito 12/24",
          "Nat. Final gerado 12/24", "Arquivo 1 (aceito): Balancete_marco_aceito.xml — 12/2024",
          "Arquivo 2 (gerado): Balancete_marco_gerado.xml — 12/2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Mês 0")));

    // Every caption ends before the next one on its line begins (measured
    // at the resolution the PDF is written in).
    QImage dots(1, 1, QImage::Format_RGB32);
    // Font metrics taken against this image come out in dots at 600 per inch: 600 / 0.0254 rounds
    // to 23622 dots per metre. A width of 300 dots is then 300 * 25.4 / 600 = 12.7 mm.
    dots.setDotsPerMeterX(qRound(600 / 0.0254));
    dots.setDotsPerMeterY(qRound(600 / 0.0254));
    // Both maps sort by position, so lines come top to bottom and captions left to right. Captions
    // belong to one line only if their top is the identical double.
    std::map<double, std::map<double, QString>> captionsByLine; // top -> left -> text
    QFont font;
    for (const ReportItem& item : report.engine().detail.items) {
        // Computed text that is not emphasised and lies below 5 mm is taken for a column caption.
        // One font is kept for all of them, so the measurement holds only while the captions share
        // it.
        if (item.value && !item.emphasis && item.mm.top() > 5) {
            captionsByLine[item.mm.top()][item.mm.left()] = item.value();
            font = item.font;
        }
    }
    // Two lines of six captions prove that the selection above found the right items. A new
    // computed item in the detail band that passes the same conditions would fail here rather than
    // distort the measurement.
    ASSERT_EQ(captionsByLine.size(), 2u);
    for (const auto& [top, line] : captionsByLine) {
        ASSERT_EQ(line.size(), 6u);
        // Stops at the last caption but one, since each is compared with its right neighbour. The
        // size check above also keeps std::next from stepping past the end of an empty line.
        for (auto it = line.begin(); std::next(it) != line.end(); ++it) {
            const double widthMm = QFontMetricsF(font, &dots).horizontalAdvance(it->second) * 25.4 / 600;
            EXPECT_LE(it->first + widthMm, std::next(it)->first - 0.5) << it->second.toStdString();
        }
    }
}

TEST_F(ContabilReportTest, TheLastPageSumsUpTheRowsByKindOfDifference)
{
    const char* notFound = "NÃO ENCONTRADO NO XML 2";
    // The counts 3, 1 and 40 all differ, so a total printed against the wrong kind cannot pass.
    for (int i = 0; i < 3; ++i)
        addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "A" + std::to_string(i)}, {"SITUACAO", "DF"},
                {"DESCSITUACAO", kInitialDiff}});
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "B"}, {"SITUACAO", "DF"}, {"DESCSITUACAO", notFound}});
    for (int i = 0; i < 40; ++i)
        addRow({{"ENTIDADE", "2"}, {"CONTACONTABIL", "C" + std::to_string(i)}});

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("resumo.pdf"));
    report.writePdf(pdf);
    const int pages = pdfPageCount(pdf);
    // More than two pages means that the page before the last holds rows, which the final check of
    // this test relies on.
    ASSERT_GT(pages, 2);
    const QString last = pdfText(pdf, pages);
    for (const QString& expected : {QStringLiteral("Resumo da análise"), QStringLiteral("%1 de %1").arg(pages),
                                    QString::fromUtf8(kInitialDiff), QString::fromUtf8(notFound)})
        EXPECT_TRUE(last.contains(expected)) << expected.toStdString() << "\n" << last.toStdString();
    // Each line of the summary: its text and, to the right, its count.
    std::map<double, QStringList> lines;
    // Texts with the same top form one line, in the order the items were added and not by their
    // left position. The summary must therefore add a description before its count.
    for (const ReportItem& item : report.engine().summary.items)
        if (item.kind == ReportItem::Kind::Text)
            lines[item.mm.top()] << item.text;
    QStringList said;
    for (const auto& [top, texts] : lines)
        said << texts.join(QStringLiteral(" = "));
    // The figures must add up: 40 + 4 = 44 rows, and 3 + 1 = 4 with a difference. The order of the
    // two kinds fits both the larger count first and the first met first, but not the alphabet.
    const QStringList expected = {
        QStringLiteral("Resumo da análise"),
        QStringLiteral("Linhas impressas = 44"),
        QStringLiteral("Linhas sem diferença = 40"),
        QStringLiteral("Linhas com diferença = 4"),
        QStringLiteral("Tipo de diferença = Linhas"),
        QString::fromUtf8(kInitialDiff) + QStringLiteral(" = 3"),
        QString::fromUtf8(notFound) + QStringLiteral(" = 1"),
    };
    EXPECT_EQ(said, expected);
    // The rows are not on the summary page, and the summary not on theirs.
    EXPECT_FALSE(last.contains(QStringLiteral("ENTIDADE:")));
    EXPECT_FALSE(pdfText(pdf, pages - 1).contains(QStringLiteral("Resumo da análise")));
}

TEST_F(ContabilReportTest, ListsOnlyTheRowsTheFilterShows)
{
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "MARCADA"}, {"SITUACAO", "DF"}, {"DESCSITUACAO", kInitialDiff}});
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "SEMMARCA"}});
    // Neither account name contains the other, so finding MARCADA in the text cannot be the work
    // of the hidden row.
    window.CdsCompara.setFilterText("SITUACAO = 'DF'");
    window.CdsCompara.setFiltered(true);

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("filtrado.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MARCADA")));
    EXPECT_FALSE(text.contains(QStringLiteral("SEMMARCA")));
}

TEST_F(ContabilReportTest, ManyRowsRunOverSeveralNumberedPages)
{
    // Starting at 100 keeps every number at three digits. The last row is CONTA139, whose presence
    // shows that the end of the table is not cut off.
    for (int i = 0; i < 40; ++i)
        addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "CONTA" + std::to_string(100 + i)}});

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("longo.pdf"));
    report.writePdf(pdf);
    const int pages = pdfPageCount(pdf);
    ASSERT_GT(pages, 1);
    EXPECT_TRUE(pdfText(pdf, pages).contains(QStringLiteral("%1 de %1").arg(pages)));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("CONTA139")));
}

TEST_F(ContabilReportTest, ReopensTheEntityTableAReadingClosed)
{
    addRow({{"ENTIDADE", "1"}, {"CONTACONTABIL", "111110100"}});
    // Closed before the report is built, so the registration number can reach the page header only
    // if the report opens the table again.
    dm->closeCliente();

    ContabilReport report(window);
    const QString pdf = pdfPath(QStringLiteral("cliente.pdf"));
    report.writePdf(pdf);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("46.523.015/0001-35")));
}

// "Página: n de m" fits inside the page for reports of thousands of pages.
TEST_F(ContabilReportTest, PageNumberFitsForThousandsOfPages)
{
    // Nothing is printed in this test: the header items are examined as the report's constructor
    // laid them out.
    ContabilReport report(window);
    const ReportEngine& engine = report.engine();
    const ReportItem* label = nullptr;
    const ReportItem* number = nullptr;
    for (const ReportItem& item : engine.pageHeader.items) {
        if (item.text == QStringLiteral("Página:"))
            label = &item;
        // The page number is found by what it yields, so its function must give text of this form
        // even outside a print. The anchors keep out longer texts that merely contain such a
        // number.
        if (item.value && QRegularExpression(QStringLiteral("^\\d+ de \\d+$")).match(item.value()).hasMatch())
            number = &item;
    }
    ASSERT_TRUE(label && number);
    // At 72 dots per inch a width in dots is a width in points, and 25.4 / 72 turns it into
    // millimetres: 72 points are 25.4 mm.
    QImage points(1, 1, QImage::Format_RGB32); // one pixel a point: widths in points
    points.setDotsPerMeterX(qRound(72 / 0.0254));
    points.setDotsPerMeterY(qRound(72 / 0.0254));
    const double neededMm =
        QFontMetricsF(number->font, &points).horizontalAdvance(QStringLiteral("16667 de 16667")) * 25.4 / 72;
    // The 0.01 mm allows for rounding in the positions. Widening the number's box to the left
    // instead would run into the label, which is checked next.
    EXPECT_LE(number->mm.right(), engine.printableSizeMm().width() + 0.01);
    EXPECT_GE(number->mm.width(), neededMm);
    EXPECT_LE(label->mm.right(), number->mm.left() + 0.01);
    const double labelMm = QFontMetricsF(label->font, &points).horizontalAdvance(label->text) * 25.4 / 72;
    EXPECT_GE(label->mm.width(), labelMm);
}

} // namespace
} // namespace vx::test
