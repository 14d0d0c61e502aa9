// The ledger-account window on screen: the real widgets driven with the demo
// sample files, the grid's colours, the description strip, the display
// choices, the file box, saving and reopening, printing and exporting.
#include "forms/DesignedWidths.h"
#include "forms/AmountDisplay.h"
#include "forms/ElidedLabel.h"
#include "forms/FrozenColumnsView.h"
#include "forms/MemTableModel.h"
#include "gui/GuiWindowFixture.h"
#include "core/Errors.h"
#include "forms/FrmContabilView.h"
#include "forms/ReportPageView.h"
#include "forms/ReportPreviewDialog.h"
#include "report/SpreadsheetExport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

using namespace vx;
using namespace vx::test;

// Every test starts with an empty window and no saved analysis on disk, and most load the accepted
// and the generated sample through insertBoth. The checks compare three things that must agree:
// the grid, the table CdsCompara behind it, and the messages collected by ui.
class TstContabil : public QObject, public GuiWindowFixture {
    Q_OBJECT

    QPointer<FrmContabilView> view;

    // Kept apart from init so that a test can close its window and open a second one, as the test
    // of the saved analysis does.
    void open()
    {
        view = new FrmContabilView(dm.get());
        view->resize(1200, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }

    // Does nothing when the window is already gone, so a test that closed it can still go through
    // cleanup. Closing also destroys the window, which turns view null.
    void closeView()
    {
        if (view)
            closeWithoutSaving(*view);
    }

    // The order matters: the first file becomes file 1 (aceito) and the second file 2 (gerado).
    // There is no verdict until the second one is in.
    void insertBoth()
    {
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml")));
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_gerado.xml")));
    }

    // Reads the table directly, past the grid's formatting. The row counts from 0 and follows the
    // display filter, so it is the same number as the grid's row; recNo() is one higher. The
    // view's length is passed on because a string_view need not end in a zero byte.
    QString tableValue(int row, const char* field)
    {
        MemTable& t = view->logic().CdsCompara;
        std::string_view v = t.valueAt(row, t.field(field));
        return QString::fromUtf8(v.data(), qsizetype(v.size()));
    }

private slots:
    void initTestCase() { setUpInstallation(); }
    void cleanupTestCase() { tearDownInstallation(); }

    void init()
    {
        ui.clear();
        open();
        QFile::remove(view->logic().savedAnalysisPath());
    }

    void cleanup()
    {
        // Removed before closing, because the path comes from the window's logic and cannot be
        // asked for once the window is gone.
        if (view)
            QFile::remove(view->logic().savedAnalysisPath());
        closeView();
    }

    void twoSamplesMarkDifferingRowsRed()
    {
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml")));
        QCOMPARE(takeMessages().last(), QStringLiteral("Informe o próximo arquivo!"));
        QVERIFY(rowsMarked(*view, true).empty());
        // The verdict is read beside the line of the files, which already names file 2.
        QString filesAtVerdict;
        // Runs while the message is being given, which is the only moment that shows what the user
        // sees beside the verdict. Reading the label after insert returned would not prove that it
        // was filled in time.
        ui.onMessage = [this, &filesAtVerdict](const MessageBoxRequest&) {
            if (auto* files = view->findChild<ElidedLabel*>(QStringLiteral("lblArquivos")))
                filesAtVerdict = files->fullText();
        };
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_gerado.xml")));
        // The callback refers to the local filesAtVerdict, so it must not outlive this test.
        ui.onMessage = nullptr;
        QCOMPARE(takeMessages().last(), QStringLiteral("Arquivos com inconsistências, verifique!!!"));
        QVERIFY2(filesAtVerdict.contains(QStringLiteral("Arquivo 2 (gerado): Balancete_conta_contabil_marco_2024_gerado.xml")),
                 qPrintable(filesAtVerdict));

        const auto marked = rowsMarked(*view, true);
        const auto plain = rowsMarked(*view, false);
        // Both kinds of row are needed below, as the first of each is taken with [0].
        QVERIFY(!marked.empty());
        QVERIFY(!plain.empty());

        const QPalette pal = view->grid()->palette();
        ComparisonGridDelegate* d = view->delegate();
        QAbstractItemModel* m = view->grid()->model();
        // The second argument says whether the row is the current one. Being current changes the
        // background of a marked row from red to black, while its text keeps the palette's Base
        // colour.
        auto df = d->colours(m->index(marked[0], 3), false, pal);
        QCOMPARE(df.background, QColor(255, 0, 0));
        QCOMPARE(df.text, pal.color(QPalette::Base));
        auto dfCurrent = d->colours(m->index(marked[0], 3), true, pal);
        QCOMPARE(dfCurrent.background, QColor(Qt::black));
        QCOMPARE(dfCurrent.text, pal.color(QPalette::Base));
        const int u = plain[0];
        auto ok = d->colours(m->index(u, 3), false, pal);
        // Unmarked rows alternate by their number counted from 1: row u = 0 gives 1 % 2 == 1 and
        // the first colour, u = 1 gives 2 % 2 == 0 and the second.
        QCOMPARE(ok.background, (u + 1) % 2 == 1 ? QColor(239, 239, 230) : QColor(209, 220, 207));
        QCOMPARE(ok.text, QColor(Qt::black));
        auto okCurrent = d->colours(m->index(u, 3), true, pal);
        QCOMPARE(okCurrent.background, QColor(247, 222, 156));
        QCOMPARE(okCurrent.text, QColor(Qt::black));

        // And the grid really paints a marked cell red.
        const int other = marked[0] == view->grid()->currentIndex().row() && marked.size() > 1 ? marked[1] : marked[0];
        if (other != view->grid()->currentIndex().row()) {
            const QModelIndex idx = m->index(other, 1);
            // Only cells in sight are painted, so the row is scrolled into view before its
            // rectangle is taken. The pixel is read near the cell's right edge, to meet the
            // background and not the text.
            view->grid()->scrollTo(idx);
            const QRect r = view->grid()->visualRect(idx);
            const QImage shot = view->grid()->viewport()->grab().toImage();
            QCOMPARE(QColor(shot.pixel(r.right() - 2, r.center().y())), QColor(255, 0, 0));
        }
    }

    void descriptionStripFollowsTheCurrentRow()
    {
        insertBoth();
        const auto marked = rowsMarked(*view, true);
        const auto plain = rowsMarked(*view, false);
        QVERIFY(!marked.empty() && !plain.empty());
        auto* strip = view->findChild<QLabel*>(QStringLiteral("DBText1"));
        QVERIFY(strip);

        view->grid()->setCurrentIndex(view->grid()->model()->index(marked[0], 2));
        // Moving the current cell moves the table's record as well. recNo() counts from 1 and grid
        // rows from 0, hence the + 1.
        QCOMPARE(view->logic().CdsCompara.recNo(), marked[0] + 1);
        QCOMPARE(strip->text(), tableValue(marked[0], "DESCSITUACAO"));
        QVERIFY(!strip->text().isEmpty());

        view->grid()->setCurrentIndex(view->grid()->model()->index(plain[0], 2));
        // A row without differences has to clear the strip. Coming straight from a marked row, a
        // text left behind would show up here.
        QCOMPARE(strip->text(), QString());
    }

    // The two radio buttons and the check box filter independently: first each choice is tried
    // alone, then both together, then the box is cleared while "RadioButton2" stays selected.
    void displayChoicesFilterTheGrid()
    {
        insertBoth();
        takeMessages();
        // Both counts are taken with nothing filtered and serve as the measure for every later
        // step.
        const int all = view->grid()->model()->rowCount();
        const size_t marked = rowsMarked(*view, true).size();
        auto* onlyMarked = view->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        auto* everything = view->findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
        auto* analytic = view->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        QVERIFY(onlyMarked && everything && analytic);
        QVERIFY(everything->isChecked());
        QVERIFY(!analytic->isChecked());

        QTest::mouseClick(onlyMarked, Qt::LeftButton);
        QVERIFY(view->logic().RadioButton2);
        QCOMPARE(size_t(view->grid()->model()->rowCount()), marked);
        QVERIFY(rowsMarked(*view, false).empty());

        QTest::mouseClick(everything, Qt::LeftButton);
        QCOMPARE(view->grid()->model()->rowCount(), all);

        // The box takes effect as soon as it is ticked, and the strip says
        // how many marked rows it hides.
        QTest::mouseClick(analytic, Qt::LeftButton);
        QVERIFY(view->logic().CheckBox1);
        QVERIFY(view->grid()->model()->rowCount() < all);
        // The grid's row numbers can be used on the table because the filter acts on the table
        // itself.
        for (int r = 0; r < view->grid()->model()->rowCount(); ++r)
            QCOMPARE(tableValue(r, "TIPOCONTA"), QStringLiteral("A"));
        auto* summary = view->findChild<ElidedLabel*>(QStringLiteral("LblResumo"));
        QVERIFY(summary);
        QVERIFY2(summary->fullText().contains(QStringLiteral("O filtro de contas analíticas oculta")),
                 qPrintable(summary->fullText()));
        // The strip grows to show the note's line under the counts.
        QCoreApplication::processEvents();
        // The new height arrives with a later layout pass, so the check is repeated until it holds
        // or times out. Two text lines are the least that can hold the counts and the note.
        QTRY_VERIFY(summary->height() >= 2 * summary->fontMetrics().height());
        QTest::mouseClick(onlyMarked, Qt::LeftButton);
        for (int r = 0; r < view->grid()->model()->rowCount(); ++r)
            QCOMPARE(tableValue(r, "TIPOCONTA"), QStringLiteral("A"));
        QVERIFY(rowsMarked(*view, false).empty());
        // Unticked: every marked row is back at once, and the note goes.
        QTest::mouseClick(analytic, Qt::LeftButton);
        QCOMPARE(size_t(view->grid()->model()->rowCount()), marked);
        QVERIFY(!summary->fullText().contains(QStringLiteral("contas analíticas")));
        // Ticked again so that the analysis starts with both filters on and has something to
        // reset.
        QTest::mouseClick(analytic, Qt::LeftButton);

        // The analysis selects "Mostrar Todos" itself; the screen follows.
        click(*view, "btnanalise");
        QVERIFY(everything->isChecked());
        QVERIFY(!onlyMarked->isChecked());
    }

    // While a step changes the comparison table on a worker, the grid reads
    // nothing of it and keeps its picture; a close asked for meanwhile is
    // done once "Inserir Dados" has returned, with its usual question.
    void gridWaitsWhileAStepChangesTheTableAndACloseWaitsForTheStep()
    {
        // Keeps the scripted answers and adds a hook that runs at each progress report, the only
        // moments when the test gets control during a step. The base class goes first, so the hook
        // finds this call already recorded.
        struct Watching : ScriptedDialogService {
            std::function<void()> onProgress;
            void waitProgress(qint64 done, qint64 total, const QString& text) override
            {
                ScriptedDialogService::waitProgress(done, total, text);
                if (onProgress)
                    onProgress();
            }
        } watching;
        installDialogService(&watching);
        // Puts the fixture's own service back however the test ends, also when a failed check
        // returns early. It is declared after watching and therefore destroyed before it, so the
        // installed service is never one that no longer exists.
        struct Restore {
            ScriptedDialogService& ui;
            ~Restore() { installDialogService(&ui); }
        } restore{ui};
        auto* model = qobject_cast<MemTableModel*>(view->grid()->model());
        QVERIFY(model);
        QStringList pausedIn, readIn;
        bool closedDuringTheStep = true;
        watching.onProgress = [&] {
            const QString step = watching.waitCaptions.last();
            // All three must hold for the grid to count as waiting: the model is paused, the grid
            // does not repaint, and a cell asked for gives no data. If one of them fails, the step
            // is noted in readIn.
            const bool paused = model->paused() && !view->grid()->updatesEnabled()
                && !model->index(0, 1).data().isValid();
            (paused ? pausedIn : readIn) << step;
            // Starts as true and turns false when close() is refused, which ends the attempts. The
            // window is therefore asked to close once, and a close that went through during the
            // step would leave the flag true and fail the test.
            if (step == QStringLiteral("Inserindo Informações") && closedDuringTheStep)
                closedDuringTheStep = view->close();
        };
        // Queued before the insert, because the postponed close puts its question without any
        // further action by the test.
        watching.queueAnswer(MsgAnswer::No); // "Deseja salvar a análise antes de fechar?"
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml")));

        QVERIFY(pausedIn.contains(QStringLiteral("Inserindo Informações")));
        // One report with a readable grid during this step would be enough to put it in the list,
        // so the grid must have waited through all of its reports.
        QVERIFY(!readIn.contains(QStringLiteral("Inserindo Informações")));
        // Validating leaves the grid live, which shows that the pause covers only the steps that
        // need it and not the whole run.
        QVERIFY2(readIn.contains(QStringLiteral("Validando...")), qPrintable(readIn.join(" | ")));
        QVERIFY(!closedDuringTheStep);
        QVERIFY(!model->paused());
        QVERIFY(view->grid()->updatesEnabled());
        QCOMPARE(model->rowCount(), view->logic().CdsCompara.recordCount());
        // The postponed close comes through the event loop, so it is waited for. Afterwards the
        // window may be hidden or already destroyed.
        QTRY_VERIFY(!view || !view->isVisible());
        // The order is part of the check: the insert gives its own message first, and only then
        // does the closing window ask.
        QCOMPARE(watching.messageTexts(),
                 (QStringList{"Informe o próximo arquivo!", "Deseja salvar a análise antes de fechar?"}));
    }

    void emptyFileBoxWarnsAndTakesTheFocus()
    {
        // Blanks alone count as an empty box. The focus is put on the grid first, otherwise it
        // might already be in the box and the last check would prove nothing.
        view->fileBox()->setText(QStringLiteral("   "));
        view->grid()->setFocus();
        click(*view, "btnok");
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Informe o Arquivo XML!!!")});
        // Asks the window for its own focus widget, which does not depend on the window being the
        // active one on the desktop.
        QCOMPARE(view->focusWidget(), static_cast<QWidget*>(view->fileBox()));
    }

    void browseButtonFillsTheFileBox()
    {
        auto* browse = view->fileBox()->findChild<QAction*>(QStringLiteral("EdtArq1Browse"));
        QVERIFY(browse);
        const QString chosen = sample(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml"));
        ui.queueFile(chosen);
        browse->trigger();
        QCOMPARE(ui.fileDialogFilters, QStringList{QStringLiteral("XML|*.XML")});
        QCOMPARE(view->fileBox()->text(), chosen);
        // The logic keeps its own copy of the path, and that copy must follow the box, whether the
        // path was chosen or typed.
        QCOMPARE(view->logic().EdtArq1, chosen);

        // Cancelled: the box keeps what it holds, also a path typed by hand.
        view->fileBox()->setText(QStringLiteral("/digitado/pelo/usuario.xml"));
        // No file is queued this time, which the scripted dialog answers as a cancel.
        browse->trigger();
        QCOMPARE(view->fileBox()->text(), QStringLiteral("/digitado/pelo/usuario.xml"));
        QCOMPARE(view->logic().EdtArq1, QStringLiteral("/digitado/pelo/usuario.xml"));
    }

    // An empty expected text means the drop must be refused. No files are created for these names,
    // so a drop is judged by its address and extension alone. Accepted paths are expected with the
    // platform's own separators, which makes a difference on Windows.
    void droppedFileFillsTheFileBox_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("expected");
        const QString xml = dir.filePath(QStringLiteral("balancete.xml"));
        const QString upper = dir.filePath(QStringLiteral("BALANCETE.XML"));
        QTest::newRow("xml") << QList<QUrl>{QUrl::fromLocalFile(xml)} << QDir::toNativeSeparators(xml);
        QTest::newRow("upper case") << QList<QUrl>{QUrl::fromLocalFile(upper)} << QDir::toNativeSeparators(upper);
        QTest::newRow("not xml") << QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.txt")))}
                                 << QString();
        // Each of the two files would be accepted alone; together they are refused, as the box
        // holds a single path.
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(xml), QUrl::fromLocalFile(upper)} << QString();
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.xml"))} << QString();
    }

    void droppedFileFillsTheFileBox()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, expected);
        // A known text shows that a refused drop leaves the box as it was, and does not merely
        // fail to fill it.
        view->fileBox()->setText(QStringLiteral("antes"));
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the box: without a real drag the application routes no drops.
        QObject* box = view->fileBox();
        box->event(&enter);
        QCOMPARE(enter.isAccepted(), !expected.isEmpty());
        // The drop is sent even when the drag was refused, so the drop handler has to refuse by
        // itself as well.
        QDropEvent drop(QPointF(10, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        box->event(&drop);
        QCOMPARE(view->fileBox()->text(), expected.isEmpty() ? QStringLiteral("antes") : expected);
    }

    void savedAnalysisComesBackWhenReopened()
    {
        // Nothing to name yet: the strip above the grid is not shown.
        QVERIFY(view->filesLabel()->isHidden());
        insertBoth();
        const QString files = QStringLiteral("Arquivo 1 (aceito): Balancete_conta_contabil_marco_2024_aceito.xml — "
                                             "03/2024   Arquivo 2 (gerado): "
                                             "Balancete_conta_contabil_marco_2024_gerado.xml — 03/2024");
        QCOMPARE(view->filesLabel()->fullText(), files);
        QVERIFY(view->filesLabel()->isVisible());
        const int rows = view->grid()->model()->rowCount();
        const size_t marked = rowsMarked(*view, true).size();
        takeMessages();
        click(*view, "RzBitBtn4");
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Arquivo salvo com sucesso!!!")});
        // Only the beginning is compared, since the time of saving follows it and changes with
        // every run.
        QVERIFY(view->filesLabel()->fullText().startsWith(files + QStringLiteral("   Análise salva em ")));

        closeView();
        // The old window must be gone before another is opened; what the new one shows then comes
        // from the saved file and not from objects still in memory.
        QVERIFY(view.isNull());
        open();
        QCOMPARE(view->grid()->model()->rowCount(), rows);
        QCOMPARE(rowsMarked(*view, true).size(), marked);
        // MES reads 0 after reopening although the strip still shows 03/2024, so the strip's text
        // must not be made from this slot.
        QCOMPARE(slotText(view->logic().MES), QStringLiteral("0"));
        // The reopened window still says which files the analysis compares, and when it was saved.
        QVERIFY(view->filesLabel()->fullText().startsWith(files + QStringLiteral("   Análise salva em ")));
        QVERIFY(view->filesLabel()->isVisible());
    }

    void failedSaveLeavesToTheHandlerWithTheScreenInStep()
    {
        insertBoth();
        auto* onlyMarked = view->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        QTest::mouseClick(onlyMarked, Qt::LeftButton);
        takeMessages();
        // A folder where the saved analysis goes: the file cannot be written.
        const QString saved = view->logic().savedAnalysisPath();
        // A folder with the file's own name makes the write fail on every platform, without
        // touching permissions.
        QVERIFY(QDir().mkpath(saved));
        auto* save = view->findChild<QPushButton*>(QStringLiteral("RzBitBtn4"));
        // The error stops at the button's slot, which hands it to the
        // exception handler: it does not unwind through Qt's event loop.
        save->click();
        // Taken away before the checks: a failing check returns at once and would leave the folder
        // in the way of the tests that follow.
        QDir(saved).removeRecursively();

        // The failure must also take down the wait dialog and leave the grid with the table's row
        // count and the chosen filter, so that the user can simply go on.
        QVERIFY(!ui.waitVisible());
        const QStringList said = takeMessages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QStringLiteral("Não foi possível gravar")), qPrintable(said[0]));
        QCOMPARE(view->grid()->model()->rowCount(), view->logic().CdsCompara.recordCount());
        QVERIFY(onlyMarked->isChecked());
        QVERIFY(rowsMarked(*view, false).empty());
    }

    void printOpensThePreviewOrRefuses()
    {
        // With nothing loaded the button answers with a message and opens no preview, so no timer
        // is needed to close one.
        click(*view, "RzBitBtn3");
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Não há informações para Imprimir!!!")});

        insertBoth();
        takeMessages();
        bool previewSeen = false;
        bool atTop = false;
        int pages = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* dlg = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // Stopped first, because processEvents below would let a further tick enter this same
            // function again.
            closer.stop();
            previewSeen = dlg->isMaximized() || dlg->windowState().testFlag(Qt::WindowMaximized);
            ReportPageView* pageView = dlg->pageView();
            QApplication::processEvents();
            // It opens at the top of page 1.
            const QScrollBar* bar = pageView->verticalScrollBar();
            // The bar must have some room to move. Without it the value would equal the minimum
            // wherever the preview opened.
            atTop = bar->maximum() > bar->minimum() && bar->value() == bar->minimum() && pageView->currentPage() == 0;
            pages = pageView->pageCount();
            dlg->reject();
        });
        closer.start(100);
        click(*view, "RzBitBtn3");
        closer.stop();
        QVERIFY(previewSeen);
        QVERIFY(atTop);
        QVERIFY(pages > 0);
        // At the standard limit the samples count as a small report, so the question about
        // printing only the inconsistencies must not appear.
        QVERIFY(takeMessages().isEmpty());
    }

    void largePrintoutOffersOnlyTheInconsistencies()
    {
        insertBoth();
        takeMessages();
        // Lowers the limit so that the small samples already count as a large report and the
        // question is asked.
        view->setLargeReportPages(1);
        int pages = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* dlg = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget())) {
                closer.stop();
                pages = dlg->pageView()->pageCount();
                dlg->reject();
            }
        });
        struct Case {
            MsgAnswer answer;
            bool fewerPages;
        };
        int allPages = 0;
        // The order of the cases matters: answering No prints everything and gives allPages, which
        // the Yes case must stay below.
        for (const Case& c : {Case{MsgAnswer::No, false}, Case{MsgAnswer::Yes, true}}) {
            ui.queueAnswer(c.answer);
            // Started anew for each case, as the handler stops the timer once it has found the
            // preview. If no preview opened in the second case, pages would still equal allPages
            // and the comparison would fail.
            closer.start(100);
            click(*view, "RzBitBtn3");
            closer.stop();
            const QStringList said = takeMessages();
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith(QStringLiteral("O relatório tem ")), qPrintable(said[0]));
            QVERIFY(said[0].contains(QStringLiteral("Deseja imprimir apenas os registros com inconsistências")));
            if (!c.fewerPages)
                allPages = pages;
            else
                QVERIFY2(pages > 0 && pages < allPages, qPrintable(QStringLiteral("%1 %2").arg(pages).arg(allPages)));
        }
    }

    void previewSavesPdfOrLeavesTheEarlierOneOnCancel()
    {
        insertBoth();
        takeMessages();
        const QString pdf = dir.filePath(QStringLiteral("analise.pdf"));
        // A recognisable content for the earlier file, to tell one that was left alone from one
        // that was emptied or half written.
        writeFile(pdf, "anterior");
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* dlg = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            closer.stop();
            // Here reject() is the deleter, so the preview closes however the function ends. A
            // failed check returns from the lambda early, and without this the click that opened
            // the dialog would never come back. The dialog itself is not deleted by it.
            const std::unique_ptr<QDialog, void (*)(QDialog*)> close(dlg, [](QDialog* d) { d->reject(); });
            // Cancelled in the wait dialog: the earlier file stays, nothing is said.
            ui.queueSaveFile(pdf);
            ui.cancelWaitAfter(2);
            dlg->findChild<QAction*>(QStringLiteral("SalvarPdf"))->trigger();
            QCOMPARE(readFile(pdf), QByteArray("anterior"));
            QVERIFY(takeMessages().isEmpty());
            // Not cancelled: written whole, and said so.
            ui.queueSaveFile(pdf);
            dlg->findChild<QAction*>(QStringLiteral("SalvarPdf"))->trigger();
            // Every PDF file begins with this signature, which shows that the earlier text has
            // been replaced.
            QVERIFY(readFile(pdf).startsWith("%PDF"));
            QCOMPARE(takeMessages(), QStringList{QStringLiteral("Arquivo PDF gravado com sucesso!!!")});
        });
        closer.start(100);
        click(*view, "RzBitBtn3");
        closer.stop();
        // The pattern ends in a wildcard and hidden files are included, so a partly written file
        // left beside the real one, by the cancelled run or the complete one, would show up in the
        // list.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("analise.pdf")});
    }

    void exportWritesTheRowsAsShown()
    {
        const QString csv = dir.filePath(QStringLiteral("analise.csv"));
        view->exportAction()->trigger();
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Não há registros para exportar!!!")});
        // An empty grid is refused before the file dialog is opened, so no name may have been
        // suggested.
        QCOMPARE(ui.saveDialogSuggestions.size(), 0);

        insertBoth();
        auto* onlyMarked = view->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        QTest::mouseClick(onlyMarked, Qt::LeftButton);
        // The export must follow the filter, so the number of rows is taken after it has been
        // applied.
        const int shown = view->grid()->model()->rowCount();
        takeMessages();

        // The type is judged by the extension. One that is not supported gives a message and must
        // not leave an empty file behind.
        ui.queueSaveFile(dir.filePath(QStringLiteral("analise.txt")));
        view->exportAction()->trigger();
        QVERIFY(takeMessages().value(0).startsWith(QStringLiteral("Formato de arquivo não suportado: .txt")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("analise.txt"))));

        ui.queueSaveFile(csv);
        view->exportAction()->trigger();
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Planilha exportada com sucesso!!!")});
        const QByteArray bytes = readFile(csv);
        // The three bytes are the UTF-8 byte order mark. They are skipped before splitting,
        // otherwise they would stick to the first heading.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = bytes.mid(3).split('\n');
        // The first line holds the field titles and not the grid's readable headings: the third
        // one is NOME_CONTA where the grid says "Nome da conta".
        QCOMPARE(lines.first().trimmed().split(';').value(2), QByteArray("NOME_CONTA"));
        // A line break at the end of the file leaves an empty last piece, so only lines with text
        // are counted: one for the headings and one for each row shown.
        int nonEmpty = 0;
        for (const QByteArray& l : lines)
            nonEmpty += l.trimmed().isEmpty() ? 0 : 1;
        QCOMPARE(nonEmpty, shown + 1);
        QVERIFY(bytes.contains("DIFERENTE"));

        // Workbooks are not available in every build, so this part runs only where they are.
        if (SpreadsheetExport::xlsxAvailable()) {
            const QString xlsx = dir.filePath(QStringLiteral("analise.xlsx"));
            ui.queueSaveFile(xlsx);
            view->exportAction()->trigger();
            QCOMPARE(takeMessages(), QStringList{QStringLiteral("Planilha exportada com sucesso!!!")});
            // An xlsx file is a ZIP archive, and those begin with the letters PK.
            QVERIFY(readFile(xlsx).startsWith("PK"));

            // A name typed without an extension is of the type chosen in the
            // dialog: CSV leaves the workbook of that name alone; the
            // workbook's own type asks before replacing it (answered No).
            const QByteArray workbook = readFile(xlsx);
            // Removed so that finding the file again proves this export wrote it, and not the one
            // further up.
            QFile::remove(csv);
            ui.queueSaveFile(dir.filePath(QStringLiteral("analise")),
                             QStringLiteral("Arquivo CSV separado por ponto e vírgula (*.csv)"));
            view->exportAction()->trigger();
            QCOMPARE(takeMessages(), QStringList{QStringLiteral("Planilha exportada com sucesso!!!")});
            QVERIFY(readFile(csv).startsWith("\xEF\xBB\xBF"));
            QCOMPARE(readFile(xlsx), workbook);

            // No type is named here, and the name is completed as the workbook's. That file exists
            // already, so the question follows.
            ui.queueSaveFile(dir.filePath(QStringLiteral("analise")));
            view->exportAction()->trigger();
            QCOMPARE(takeMessages(),
                     QStringList{QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(xlsx)});
            QCOMPARE(readFile(xlsx), workbook);
        }
    }

    // Checks the layout without any data. The two lists run side by side in grid order, so adding
    // or moving a column means changing both of them and the count of 15.
    void gridColumnsAsLaidOut()
    {
        QAbstractItemModel* m = view->grid()->model();
        QCOMPARE(m->columnCount(), 15);
        // Readable headings, each with its field's title as tool tip.
        const QString headings[] = {"Entidade",          "Conta contábil",   "Nome da conta",     "Nat. inicial (1)",
                                    "Saldo inicial (1)", "Crédito (1)",      "Débito (1)",        "Saldo final (1)",
                                    "Nat. final (1)",    "Nat. inicial (2)", "Saldo inicial (2)", "Crédito (2)",
                                    "Débito (2)",        "Saldo final (2)",  "Nat. final (2)"};
        const QString titles[] = {"ENTIDADE",      "CONTACONTABIL", "NOME_CONTA",  "NATINICIAL1", "SALDOINICIAL1",
                                  "CREDITO1",      "DEBITO1",       "SALDOFINAL1", "NATFINAL1",   "NATINICIAL2",
                                  "SALDOINICIAL2", "CREDITO2",      "DEBITO2",     "SALDOFINAL2", "NATFINAL2"};
        for (int c = 0; c < 15; ++c) {
            QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), headings[c]);
            QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), titles[c]);
            QVERIFY2(view->grid()->horizontalHeader()->fontMetrics().horizontalAdvance(headings[c])
                         < view->grid()->columnWidth(c),
                     qPrintable(headings[c]));
        }
        // The described widths, scaled to the font in use.
        QCOMPARE(view->grid()->columnWidth(2), DesignedWidths::scaled(399, view->grid()->font()));
        QCOMPARE(view->grid()->columnWidth(4), DesignedWidths::scaled(121, view->grid()->font()));
        QVERIFY(view->grid()->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(view->grid()->property("Tag").toInt(), 99);
        QCOMPARE(view->findChild<QPushButton*>(QStringLiteral("btnok"))->size(), QSize(120, 43));
    }

    void amountsReadTheBrazilianWayAndKeptColumnsStayInPlace()
    {
        insertBoth();
        takeMessages();
        QAbstractItemModel* m = view->grid()->model();
        // Amounts the Brazilian way, right-aligned; the table keeps the file's text.
        bool sawPlain = false;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString stored = tableValue(r, "SALDOINICIAL1");
            QCOMPARE(cell(*view, r, 4), AmountDisplay::text(stored.toStdString()));
            QCOMPARE(m->index(r, 4).data(MemTableModel::StoredTextRole).toString(), stored);
            // Some stored amount must contain a decimal point. With nothing but empty texts the
            // two comparisons above would pass without showing any conversion.
            sawPlain = sawPlain || stored.contains(QLatin1Char('.'));
        }
        QVERIFY(sawPlain);

        // Makes the window too narrow for its fifteen columns, so that there is something to
        // scroll sideways.
        view->resize(800, 500);
        QCoreApplication::processEvents();
        auto* grid = qobject_cast<FrozenColumnsView*>(view->grid());
        QVERIFY(grid && grid->frozenPart());
        QTableView* kept = grid->frozenPart();
        QCOMPARE(grid->frozenColumns(), 3);
        // The kept columns are a second table laid over the grid. Sharing the model, the selection
        // and the delegate is what keeps the current cell and the colours the same in both; each
        // has its own scroll bars and widths, which must be kept in step.
        QCOMPARE(kept->model(), m);
        QCOMPARE(kept->selectionModel(), grid->selectionModel());
        QCOMPARE(kept->itemDelegate(), grid->itemDelegate());
        // Both tables know all the columns. The kept part hides everything from the fourth on, so
        // column numbers mean the same in either of them.
        for (int c = 0; c < m->columnCount(); ++c)
            QCOMPARE(kept->isColumnHidden(c), c >= 3);

        // Scrolled to the far right, the kept columns still cover the grid's
        // left edge and the last column shows beside them.
        QScrollBar* across = grid->horizontalScrollBar();
        across->setValue(across->maximum());
        QVERIFY(across->value() > 0);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->geometry().left(), grid->viewport()->geometry().left());
        QCOMPARE(kept->width(), grid->frozenWidth());
        const QRect last = grid->visualRect(m->index(0, m->columnCount() - 1));
        QVERIFY(last.left() >= grid->frozenWidth());
        // Two pixels of tolerance at the right edge; beyond that the last column would count as
        // cut off.
        QVERIFY(last.right() < grid->viewport()->width() + 2);

        // A click on a kept cell makes it the current cell of the grid and
        // the table's current row, without scrolling back.
        const auto marked = rowsMarked(*view, true);
        QVERIFY(marked.size() >= 2);
        QTest::mouseClick(kept->viewport(), Qt::LeftButton, {}, kept->visualRect(m->index(marked[0], 1)).center());
        QCOMPARE(grid->currentIndex(), m->index(marked[0], 1));
        QCOMPARE(view->logic().CdsCompara.recNo(), marked[0] + 1);
        // Making a cell current normally scrolls it into view, which here would throw the grid
        // back to the left.
        QCOMPARE(across->value(), across->maximum());
        // The kept part draws with the grid's colours: a marked row is red.
        const QImage shot = kept->viewport()->grab().toImage();
        // Uses the second marked row, because the click above made the first one current and a
        // current row is not drawn in red.
        const QRect other = kept->visualRect(m->index(marked[1], 0));
        QCOMPARE(QColor(shot.pixel(other.center())), QColor(255, 0, 0));

        // Moving to a scrolling column brings it out from under the kept ones.
        grid->setCurrentIndex(m->index(marked[0], 3));
        QVERIFY(grid->visualRect(m->index(marked[0], 3)).left() >= grid->frozenWidth());

        // A kept column resized in its own header resizes the grid's, which
        // the remembered widths follow.
        const int designed[] = {grid->columnWidth(0), grid->columnWidth(2)};
        kept->horizontalHeader()->resizeSection(2, 250);
        QCOMPARE(grid->columnWidth(2), 250);
        QCOMPARE(kept->width(), grid->frozenWidth());
        grid->setColumnWidth(0, 90);
        QCOMPARE(kept->columnWidth(0), 90);
        QCOMPARE(kept->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
        // The widths go back as laid out, not to be remembered for the next tests.
        grid->setColumnWidth(0, designed[0]);
        grid->setColumnWidth(2, designed[1]);
    }

    // Scrolling half a million rows asks the model for the rows in sight
    // only: every screen's cells once in the grid and at most once more in
    // its kept columns, never something for every row.
    void halfAMillionRowsScrollAskingOnlyForTheRowsInSight()
    {
        MemTable& t = view->logic().CdsCompara;
        // Holds back the notices to the grid while the rows go in; otherwise each of the 500000
        // posts would reach it. It must be paired with enableControls, after which the model shows
        // the full count.
        t.disableControls();
        for (int i = 0; i < 500000; ++i) {
            t.append();
            t.setValue("ENTIDADE", "1");
            t.setValue("CONTACONTABIL", std::to_string(100000000 + i));
            t.setValue("SALDOINICIAL1", "10.00");
            // Marks every seventh row, 71429 in all, so the scrolling meets both kinds of row.
            if (i % 7 == 0)
                t.setValue("SITUACAO", "DF");
            t.post();
        }
        t.enableControls();
        QTableView* grid = view->grid();
        auto* model = qobject_cast<MemTableModel*>(grid->model());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 500000);

        // The counter runs from the start of the window, so only the difference from here on
        // belongs to the scrolling.
        const long long before = model->displayRequests();
        QScrollBar* bar = grid->verticalScrollBar();
        int screens = 0;
        // Stops at eleven places from the top to the bottom. Each grab forces a real paint,
        // without which no cells would be asked for. The scroll to the last row below makes it
        // twelve screens.
        for (int step = 0; step <= 10; ++step, ++screens) {
            bar->setValue(bar->maximum() * step / 10);
            grid->viewport()->grab();
        }
        grid->scrollToBottom();
        grid->viewport()->grab();
        ++screens;
        QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(model->index(499999, 0))));

        const long long asked = model->displayRequests() - before;
        // The 2 stands for the rows cut off at the upper and lower edge. With a height of 460 and
        // rows of 30 this gives 15 + 2 = 17, and the bound becomes 2 * 12 * 17 * 15 = 6120
        // requests, against 7.5 million cells in the table.
        const int rowsInSight = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize() + 2;
        const long long bound = 2LL * screens * rowsInSight * model->columnCount();
        // Zero requests would also lie under the bound, but would mean that nothing was painted or
        // counted, so at least one is demanded.
        QVERIFY2(asked > 0 && asked <= bound, qPrintable(QStringLiteral("%1 > %2").arg(asked).arg(bound)));
    }
};

QTEST_MAIN(TstContabil)
#include "tst_contabil.moc"
