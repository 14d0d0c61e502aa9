// The window "Conferência Balancete x Conta Corrente" on screen: opened from
// the main window's toolbar, the real widgets driven with the demo pairs, the
// red rows and the differing cells, find, the summary, the display choices,
// print preview and export.
#include "gui/GuiWindowFixture.h"
#include "ReportPicture.h"
#include "forms/ComparisonReviewTools.h"
#include "forms/ElidedLabel.h"
#include "forms/FrmConferenciaView.h"
#include "forms/ReportPreviewDialog.h"
#include "reconciliation/TFrmConferencia.h"
#include "shell/FrmCompara.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

using namespace vx;
using namespace vx::test;

// Each test drives its own window, built in init and destroyed in cleanup, while the installation
// is set up once for the whole run. Message boxes and file dialogs are answered from the scripted
// service ui, so an answer has to be queued before the click that raises the question.
class TstConferencia : public QObject, public GuiWindowFixture {
    Q_OBJECT

    QPointer<FrmConferenciaView> view;

    // Types both paths and clicks "Inserir Dados"; the current-account file is validated.
    void check(const QString& ledger, const QString& current)
    {
        // The question comes up while insert is still running, so its answer must already be
        // waiting. The current-account path is also set first, because insert receives only the
        // ledger path.
        ui.queueAnswer(MsgAnswer::Yes);
        view->currentFileBox()->setText(sample(current));
        insert(*view, sample(ledger));
    }

    void checkDiverging()
    {
        check(QStringLiteral("Conferencia_balancete_marco_2024_diverge.xml"),
              QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml"));
    }

    // Looks the position up by field name, so the tests keep working when columns are moved. An
    // unknown name gives -1, which is no valid model column.
    int columnOf(const char* field)
    {
        const auto columns = view->logic().gridColumns();
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[size_t(i)].field == field)
                return i;
        return -1;
    }

    // Compares the displayed text of column 1 and returns -1 when the account is not shown. The
    // result holds only until the display choice changes, since filtering renumbers the rows.
    int rowOf(const QString& account)
    {
        QAbstractItemModel* m = view->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (cell(*view, r, 1) == account)
                return r;
        return -1;
    }

private slots:
    void initTestCase() { setUpInstallation(); }
    void cleanupTestCase() { tearDownInstallation(); }

    void init()
    {
        ui.clear();
        view = new FrmConferenciaView(dm.get());
        view->resize(1400, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The path is asked of the window's own logic, so the file can only be removed once a
        // window exists.
        QFile::remove(view->logic().savedAnalysisPath());
    }

    void cleanup()
    {
        // The QPointer turns null by itself when the window is destroyed, so a test may do away
        // with the window without breaking the cleanup.
        if (!view)
            return;
        QFile::remove(view->logic().savedAnalysisPath());
        closeWithoutSaving(*view);
        // Destroys the window at once instead of leaving it to the event loop, so that none is
        // left over when the next init builds another. If closing has already destroyed it, data()
        // is null and the delete does nothing.
        delete view.data();
    }

    void openedFromTheToolbarBesideTheComparisons()
    {
        TFrmCompara w;
        w.show();
        QVERIFY(w.RzToolButton4);
        QCOMPARE(w.RzToolButton4->text(), QStringLiteral("Conferência"));
        // The existing buttons keep their order; the new one comes after the two comparisons.
        QVERIFY(w.RzToolButton1->x() < w.RzToolButton2->x());
        QVERIFY(w.RzToolButton2->x() < w.RzToolButton4->x());
        QVERIFY(w.RzToolButton4->x() < w.RzToolButton3->x());
        QTest::mouseClick(w.RzToolButton4, Qt::LeftButton);
        QVERIFY(!w.FrmConferencia.isNull());
        QCOMPARE(w.FrmConferencia->windowTitle(), QStringLiteral("Conferência Balancete x Conta Corrente"));
        // Opening one of the comparisons takes the place of the Conferência: its pointer becomes
        // null and the MDI area is left with a single child window.
        w.RzToolButton1Click();
        QVERIFY(w.FrmConferencia.isNull());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
    }

    void agreeingPairShowsNoRedRow()
    {
        check(QStringLiteral("Conferencia_balancete_marco_2024_confere.xml"),
              QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml"));
        // Other messages may come before the verdict, so only the last one is compared.
        QCOMPARE(takeMessages().last(), QStringLiteral("Não foram encontradas inconsistências!"));
        QCOMPARE(view->grid()->model()->rowCount(), 4);
        QVERIFY(rowsMarked(*view, true).empty());
    }

    // The pair gives two red rows. One of them, account 111110200, differs in credits and final
    // balance, and the test follows that difference through the cell colours, the DIFCREDITO
    // column and the description.
    void divergingPairMarksRowsAndEveryDifferingCell()
    {
        checkDiverging();
        QCOMPARE(takeMessages().last(), QStringLiteral("Arquivos com inconsistências, verifique!!!"));
        QCOMPARE(rowsMarked(*view, true).size(), size_t(2));

        const int row = rowOf(QStringLiteral("111110200"));
        QVERIFY(row >= 0);
        QAbstractItemModel* m = view->grid()->model();
        ComparisonGridDelegate* d = view->delegate();
        const QPalette pal = view->grid()->palette();
        QCOMPARE(d->colours(m->index(row, 0), false, pal).background, QColor(255, 0, 0));
        // The red background belongs to the whole row, so bold is what tells a differing cell from
        // its neighbours. A difference makes the cells of both files bold, CREDITO1 as well as
        // CREDITO2.
        auto differs = [&](const char* field) { return d->colours(m->index(row, columnOf(field)), false, pal).bold; };
        QVERIFY(differs("CREDITO1"));
        QVERIFY(differs("CREDITO2"));
        QVERIFY(differs("SALDOFINAL1"));
        QVERIFY(differs("SALDOFINAL2"));
        QVERIFY(!differs("DEBITO1"));
        QVERIFY(!differs("SALDOINICIAL2"));
        // Shown the Brazilian way; the table keeps the computed text.
        QCOMPARE(cell(*view, row, columnOf("DIFCREDITO")), QStringLiteral("0,09"));
        QCOMPARE(m->index(row, columnOf("DIFCREDITO")).data(MemTableModel::StoredTextRole).toString(),
                 QStringLiteral("0.09"));

        // The description follows the current row and names the same two differences that the bold
        // cells show.
        view->grid()->setCurrentIndex(m->index(row, 0));
        QCOMPARE(view->currentDescription(), QStringLiteral("créditos, saldo final"));
    }

    // Needs no files, as the headings are there from the start. Headings may have several lines,
    // so each line is measured by itself against the column width.
    void headingsWholeWithTheirTitlesAsToolTips()
    {
        QAbstractItemModel* m = view->grid()->model();
        QHeaderView* header = view->grid()->horizontalHeader();
        const auto columns = view->logic().gridColumns();
        for (int c = 0; c < int(columns.size()); ++c) {
            const QString heading = m->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), columns[size_t(c)].title);
            // Every line of the heading fits its column.
            for (const QString& line : heading.split(QLatin1Char('\n')))
                QVERIFY2(header->fontMetrics().horizontalAdvance(line) < view->grid()->columnWidth(c),
                         qPrintable(heading));
        }
        QCOMPARE(m->headerData(columnOf("SALDOINICIAL2"), Qt::Horizontal).toString(),
                 QStringLiteral("SALDO INICIAL\nCONTAS CORRENTES"));
    }

    void findSummaryAndDisplayChoices()
    {
        checkDiverging();
        takeMessages();
        ComparisonReviewTools* tools = view->reviewTools();
        QVERIFY(tools->findNext(QStringLiteral("621100000")));
        // The find reports its hit by moving the grid's current cell, so the row is read back from
        // there.
        QCOMPARE(cell(*view, view->grid()->currentIndex().row(), 1), QStringLiteral("621100000"));
        tools->updateSummary();
        QVERIFY(!tools->summaryLabel()->fullText().isEmpty());

        click(*view, "RadioButton2");
        // The demo pair has four rows, two of them red: the filter must leave those two, and the
        // other choice must bring back all four.
        QCOMPARE(view->grid()->model()->rowCount(), 2);
        click(*view, "RadioButton1");
        QCOMPARE(view->grid()->model()->rowCount(), 4);
    }

    void printPreviewAndExport()
    {
        checkDiverging();
        takeMessages();
        bool previewSeen = false;
        QTimer closer;
        // The click below does not return while the modal preview is open, so the dialog has to be
        // closed from a timer running in its event loop. The timer repeats every 100 ms and
        // ignores ticks that come before the preview is up.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* dlg = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget())) {
                previewSeen = true;
                dlg->reject();
            }
        });
        closer.start(100);
        click(*view, "RzBitBtn3");
        closer.stop();
        QVERIFY(previewSeen);

        const QString csv = dir.filePath(QStringLiteral("conferencia.csv"));
        ui.queueSaveFile(csv);
        view->exportAction()->trigger();
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Planilha exportada com sucesso!!!")});
        const QByteArray bytes = readFile(csv);
        // The accented text is converted to UTF-8 before the search, because the file is compared
        // byte by byte.
        QVERIFY(bytes.contains(QStringLiteral("conta contábil ausente no balancete").toUtf8()));
        QVERIFY(bytes.contains("SALDO INICIAL BALANCETE"));

        // A PDF of the report, as the preview would print it.
        const QString png = dir.filePath(QStringLiteral("pagina.png"));
        QVERIFY(saveReportPicture(view, png));

        // Where pdftoppm cannot be started (Windows), the page is painted as
        // the preview paints it: the same page (at the preview's 96 dpi
        // instead of 60), with something on it. On Windows the first picture
        // was painted too, at the same size.
        const QByteArray path = qgetenv("PATH");
        // With an empty PATH the program cannot be found by name. PATH is put back before the
        // result is checked, since a failing QVERIFY returns at once and would leave it empty for
        // the tests that follow.
        qputenv("PATH", QByteArray());
        const QString painted = dir.filePath(QStringLiteral("pintada.png"));
        const bool paintedSaved = saveReportPicture(view, painted);
        qputenv("PATH", path);
        QVERIFY(paintedSaved);
        const QImage fromPdf(png), page(painted);
        // Cross-multiplied to stay in whole numbers: width / 96 should equal fromPdf width / 60. A
        // page 794 pixels wide at 96 dpi against 496 at 60 dpi gives 47640 and 47616, a difference
        // of 24. The limit of 192 allows for two pixels of the 60 dpi picture.
        const bool samePageAt60And96 = std::abs(page.width() * 60 - fromPdf.width() * 96) <= 2 * 96
                                       && std::abs(page.height() * 60 - fromPdf.height() * 96) <= 2 * 96;
        QVERIFY2(samePageAt60And96 || page.size() == fromPdf.size(),
                 qPrintable(QStringLiteral("%1x%2 against %3x%4")
                                .arg(page.width()).arg(page.height()).arg(fromPdf.width()).arg(fromPdf.height())));
        // Two pictures that failed to load would agree on a size of 0 x 0, so the sizes alone
        // prove little. Counting the pixels darker than mid-grey also catches a blank page.
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                inked += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(inked > 1000, qPrintable(QStringLiteral("%1 dark pixels").arg(inked)));
    }

    // No answer is queued and one message is expected: the run stops at the missing path, before
    // the question that check() answers.
    void missingCurrentFileIsAskedFor()
    {
        insert(*view, sample(QStringLiteral("Conferencia_balancete_marco_2024_confere.xml")));
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Informe o Arquivo XML de Conta Corrente!!!")});
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstConferencia)
#include "tst_conferencia.moc"
