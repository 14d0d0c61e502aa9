// The report drawn into real PDF files and read back with the poppler tools.
#include "core/Errors.h"
#include "dialogs/ScriptedDialogService.h"
#include "report/ReportEngine.h"
#include "report/ReportTestSupport.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vx::ReportEngine;
using vx::ReportItem;
using vx::test::RowTable;
using vx::test::textItem;

namespace {

// Fills an engine with a small grouped layout and row tables held in memory, writes or prints it
// to real PDF files in a temporary folder, and checks the text and page counts read back from
// them. The layout's heights decide how many rows share a page, so the row and page numbers in the
// tests follow from them. Failing and cancelled runs are checked both by what remains on disk and
// by the engine's current page being zero again. The cancellable runs need the scripted dialog
// service installed before their wait begins.
class ReportEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before any text is laid out or a printer is made.
        vx::test::ensureGuiApplication();
        // A fatal failure here keeps the test body from running, so no test writes to a folder
        // that was not created.
        ASSERT_TRUE(dir.isValid());
    }

    // A report shaped like the comparison reports: page header with title and
    // page number, one group header per entity, a detail per account.
    void buildReport(ReportEngine& engine, RowTable& rows)
    {
        // Items are appended to the bands and nothing is cleared, so this is meant to run once on
        // a fresh engine. The callbacks keep references to the engine and the rows: both must stay
        // alive and in place until the last write or print.
        engine.title = QStringLiteral("Analise de Inconsistências Conta Contábil");
        engine.pageHeader.heightMm = 31.75;
        engine.pageHeader.items.push_back(textItem(
            32.015, 21.696, 150, [] { return QStringLiteral("Analise de Inconsistências Conta Contábil"); }, 10));
        engine.pageHeader.items.push_back(textItem(262.996, 21.167, 11, [] { return QStringLiteral("Página:"); }));
        // The page text is asked for when the item is drawn, since it differs from page to page.
        engine.pageHeader.items.push_back(textItem(274.373, 21.167, 16, [&engine] { return engine.pageText(); }));

        engine.groupHeader.heightMm = 8.996;
        ReportItem bar;
        bar.kind = ReportItem::Kind::Rect;
        bar.mm = QRectF(1.588, 0, 281.253, 4.763);
        bar.color = QColor(166, 202, 240);
        engine.groupHeader.items.push_back(bar);
        // The entity text lies inside the bar just added: it starts 0.529 mm down, and the bar is
        // 4.763 mm high.
        engine.groupHeader.items.push_back(textItem(3.175, 0.529, 60, [&rows] {
            return QStringLiteral("ENTIDADE: ") + rows.value(QStringLiteral("ENTIDADE"));
        }));

        // This height fixes the rows per page: the 197.3 mm printable less the 31.75 mm header
        // leaves 165.55 mm. One group header and six details take 8.996 + 150.81 = 159.806 mm; a
        // seventh detail would not fit.
        engine.detail.heightMm = 25.135;
        engine.detail.items.push_back(textItem(
            2.381, 1.588, 40, [&rows] { return QStringLiteral("CONTA ") + rows.value(QStringLiteral("CONTA")); }));
        ReportItem value = textItem(2.91, 11.377, 25, [&rows] { return rows.value(QStringLiteral("VALOR")); });
        value.align = Qt::AlignRight | Qt::AlignTop;
        engine.detail.items.push_back(value);
        ReportItem rule;
        rule.kind = ReportItem::Kind::Line;
        // The rectangle gives only a starting point, 0.529 mm above the band's lower edge; its
        // width is zero because fullWidth is set instead.
        rule.mm = QRectF(1.852, 24.606, 0, 0);
        rule.fullWidth = true;
        engine.detail.items.push_back(rule);
        ReportItem logo;
        logo.kind = ReportItem::Kind::Image;
        logo.mm = QRectF(8.202, 2.117, 20.373, 20.108);
        // The picture is built in memory, so the test needs no image file. It is four times as
        // wide as high, while its box is nearly square.
        logo.image = [] {
            QImage img(40, 10, QImage::Format_RGB32);
            img.fill(Qt::blue);
            return img;
        };
        engine.pageHeader.items.push_back(logo);
    }

    // Each test gets its own fixture object and so its own folder, which is deleted with it.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportEngineTest, PdfHoldsTheRowsThePageNumbersAndKeepsGroupHeadersWithTheirRows)
{
    // Printable height 197.3 mm: header 31.75 leaves room for 6 details
    // (150.81 mm). Entity 1 has 5 rows (8.996 + 125.675 = 134.671 mm); entity 2
    // then has only 30.879 mm left: its header and first detail do not fit, so
    // the header must go to page 2 with its rows.
    RowTable rows({QStringLiteral("ENTIDADE"), QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    for (int i = 1; i <= 5; ++i)
        rows.add({QStringLiteral("1"), QStringLiteral("11100%1").arg(i), QStringLiteral("1.234,5%1").arg(i)});
    rows.add({QStringLiteral("2"), QStringLiteral("Ação 21"), QStringLiteral("99,00")});
    rows.add({QStringLiteral("2"), QStringLiteral("22"), QStringLiteral("-0,01")});

    ReportEngine engine;
    buildReport(engine, rows);
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    engine.writePdf(pdf, rows.source(QStringLiteral("ENTIDADE")));

    EXPECT_EQ(vx::test::pdfPageCount(pdf), 2);
    EXPECT_EQ(engine.pageCount(), 2);
    const QString page1 = vx::test::pdfText(pdf, 1);
    const QString page2 = vx::test::pdfText(pdf, 2);
    EXPECT_TRUE(page1.contains(QStringLiteral("Página:"))) << page1.toStdString();
    // The first page already names the total, so the page count must be settled before that page
    // is drawn.
    EXPECT_TRUE(page1.contains(QStringLiteral("1 de 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("2 de 2")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Analise de Inconsistências Conta Contábil")));
    EXPECT_TRUE(page1.contains(QStringLiteral("ENTIDADE: 1")));
    // The fifth and last row of entity 1 still belongs to the first page, as does its value below.
    EXPECT_TRUE(page1.contains(QStringLiteral("CONTA 111005")));
    EXPECT_TRUE(page1.contains(QStringLiteral("1.234,55")));
    // Header and first detail together need 8.996 + 25.135 = 34.131 mm, more than the 30.879 mm
    // left.
    EXPECT_FALSE(page1.contains(QStringLiteral("ENTIDADE: 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("ENTIDADE: 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("CONTA Ação 21")));
    EXPECT_TRUE(page2.contains(QStringLiteral("-0,01")));
}

TEST_F(ReportEngineTest, FailedWriteLeavesThePreviousFile)
{
    RowTable rows({QStringLiteral("ENTIDADE"), QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    rows.add({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    ReportEngine engine;
    buildReport(engine, rows);

    // A folder that does not exist: a Portuguese error, no file.
    const QString missing = dir.filePath(QStringLiteral("nao/existe/r.pdf"));
    try {
        engine.writePdf(missing, rows.source());
        ADD_FAILURE() << "no error";
    } catch (const vx::AppError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
    }
    EXPECT_FALSE(QFile::exists(missing));

    // An error while drawing: the earlier PDF stays as it was.
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    vx::test::writeFile(pdf, "anterior");
    // The throwing item is the last of the detail band, so the error comes only once the row is
    // being drawn, not when the report is set up.
    engine.detail.items.push_back(textItem(0, 0, 10, []() -> QString { throw vx::DatasetError("falhou"); }));
    // The callback's own exception type must reach the caller, not be turned into a file error.
    EXPECT_THROW(engine.writePdf(pdf, rows.source()), vx::DatasetError);
    EXPECT_EQ(vx::test::readFile(pdf), QByteArray("anterior"));
    // The page number returns to zero even when the run ends by an exception.
    EXPECT_EQ(engine.currentPage(), 0);
}

TEST_F(ReportEngineTest, TenThousandRowsRenderEveryPage)
{
    RowTable rows({QStringLiteral("ENTIDADE"), QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    // Integer division gives a new entity every 500 rows, twenty in all: rows 0 to 499 are entity
    // 0, rows 500 to 999 entity 1.
    for (int i = 0; i < 10000; ++i)
        rows.add({QString::number(i / 500), QString::number(100000 + i), QStringLiteral("%1,00").arg(i)});
    ReportEngine engine;
    buildReport(engine, rows);
    const QString pdf = dir.filePath(QStringLiteral("grande.pdf"));
    engine.writePdf(pdf, rows.source(QStringLiteral("ENTIDADE")));
    EXPECT_EQ(vx::test::pdfPageCount(pdf), engine.pageCount());
    // With at most six details to a page, 10000 rows need at least 1667 pages.
    EXPECT_GT(engine.pageCount(), 1600);
}

TEST_F(ReportEngineTest, CancelledPdfLeavesNoFileAndTheEarlierOneUntouched)
{
    RowTable rows({QStringLiteral("ENTIDADE"), QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    // One entity of 100 rows at six to a page makes 17 pages: sixteen full ones and a last one
    // with four rows. The cancel on the last page below depends on this count.
    for (int i = 0; i < 100; ++i)
        rows.add({QStringLiteral("1"), QString::number(i), QStringLiteral("1,00")});
    ReportEngine engine;
    buildReport(engine, rows);
    vx::ScriptedDialogService ui;
    // Declared after the service it installs, so it is undone before the service is destroyed.
    vx::DialogServiceScope scope(ui);

    struct Case {
        const char* name;
        const char* earlier; // nullptr: no file of that name yet
        int cancelAfterPages;
    };
    const Case cases[] = {
        {"new file, cancelled on the third page", nullptr, 3},
        {"earlier file, cancelled at once", "anterior", 0},
        {"earlier file, cancelled on the last page", "anterior", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the listing below shows only what that case left.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("r.pdf"));
        if (c.earlier)
            vx::test::writeFile(pdf, c.earlier);
        // The cancel is scripted before the wait opens.
        ui.cancelWaitAfter(c.cancelAfterPages);
        {
            vx::WaitGuard wait(QStringLiteral("Gerando PDF..."), true);
            EXPECT_THROW(engine.writePdf(pdf, rows.source(QStringLiteral("ENTIDADE"))), vx::OperationCancelled);
        }
        EXPECT_EQ(engine.currentPage(), 0);
        // Nothing half-written is left, under that name or any other.
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.earlier) {
            EXPECT_EQ(left, QStringList{QStringLiteral("r.pdf")});
            EXPECT_EQ(vx::test::readFile(pdf), QByteArray(c.earlier));
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        }
    }

    // Offered but not pressed: the file is written whole.
    const QString pdf = dir.filePath(QStringLiteral("inteiro.pdf"));
    {
        vx::WaitGuard wait(QStringLiteral("Gerando PDF..."), true);
        // The last case asked for a cancel after 17 pages, the length of this report; the write
        // completes only if that request ended with its own wait.
        engine.writePdf(pdf, rows.source(QStringLiteral("ENTIDADE")));
    }
    EXPECT_EQ(vx::test::pdfPageCount(pdf), engine.pageCount());
    // Three cancelled writes and this whole one, each having offered the cancel once.
    EXPECT_EQ(ui.cancelOffers, 4);
}

// Printing runs as the PDF does: every page when nobody cancels, and a
// "Cancelar" stops the job between pages, which is then dropped where the
// printer allows it (the outcome says which).
TEST_F(ReportEngineTest, PrintingStopsOnCancelAndSaysWhetherTheJobWasDropped)
{
    RowTable rows({QStringLiteral("ENTIDADE"), QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    for (int i = 0; i < 100; ++i)
        rows.add({QStringLiteral("1"), QString::number(i), QStringLiteral("1,00")});
    ReportEngine engine;
    buildReport(engine, rows);
    vx::ScriptedDialogService ui;
    vx::DialogServiceScope scope(ui);
    // Each call makes its own printer, which is destroyed on return, so the file is closed before
    // its pages are counted.
    const auto print = [&](const QString& file, int cancelAfter) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        ui.cancelWaitAfter(cancelAfter);
        vx::WaitGuard wait(QStringLiteral("Imprimindo..."), true);
        return engine.print(printer, rows.source(QStringLiteral("ENTIDADE")));
    };

    const QString whole = dir.filePath(QStringLiteral("impresso.pdf"));
    // A negative count scripts no cancel.
    EXPECT_EQ(print(whole, -1), ReportEngine::PrintRun::Printed);
    const int pages = vx::test::pdfPageCount(whole);
    EXPECT_EQ(pages, engine.pageCount());

    const QString cut = dir.filePath(QStringLiteral("cancelado.pdf"));
    const ReportEngine::PrintRun run = print(cut, 3);
    // Either cancelled outcome is accepted, as it depends on whether the printer can drop the job.
    // The page count of the cut file is read only when the job was kept.
    EXPECT_NE(run, ReportEngine::PrintRun::Printed);
    EXPECT_EQ(engine.currentPage(), 0);
    // A job that could not be dropped holds the pages painted before the press.
    if (run == ReportEngine::PrintRun::CancelledNotAborted)
        EXPECT_LT(vx::test::pdfPageCount(cut), pages);
}
