// The review aids of the comparison windows on screen, with the demo samples:
// the summary in the bottom strip, the find bar, differing cells of marked
// rows drawn apart, the closing check column and filter, the last files used.
#include "gui/GuiWindowFixture.h"
#include "forms/ComparisonReviewTools.h"
#include "forms/ElidedLabel.h"
#include "forms/FindBar.h"
#include "forms/FrmContabilView.h"
#include "forms/FrmCorrenteMesView.h"
#include "forms/RecentFiles.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QStyle>

using namespace vx;
using namespace vx::test;

class TstReview : public QObject, public GuiWindowFixture {
    Q_OBJECT

    QTemporaryDir config;

    template <class View>
    View* open()
    {
        auto* view = new View(dm.get());
        view->resize(1400, 700);
        view->show();
        if (!QTest::qWaitForWindowExposed(view))
            return nullptr;
        QFile::remove(view->logic().savedAnalysisPath());
        return view;
    }

    void closeView(ComparisonView* view)
    {
        QFile::remove(view->logic().savedAnalysisPath());
        closeWithoutSaving(*view);
    }

    static int columnOf(const ComparisonView& view, const char* field)
    {
        const auto& columns = view.model()->columns();
        for (int c = 0; c < int(columns.size()); ++c) {
            if (columns[std::size_t(c)].field == field)
                return c;
        }
        return -1;
    }

    static int rowOf(const ComparisonView& view, const QString& account)
    {
        for (int r = 0; r < view.model()->rowCount(); ++r) {
            if (cell(view, r, 1) == account)
                return r;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        // The last files used and the column widths go to a settings file of this run only.
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        setUpInstallation();
    }
    void cleanupTestCase() { tearDownInstallation(); }
    void init() { ui.clear(); }

    void summaryFindAndDifferingCellsInTheLedgerWindow()
    {
        QPointer<FrmContabilView> view = open<FrmContabilView>();
        QVERIFY(view);
        ComparisonReviewTools* tools = view->reviewTools();
        QVERIFY(tools);
        QCOMPARE(tools->summaryLabel()->fullText(), QStringLiteral("Exibidos: 0 de 0 | Inconsistências: 0"));

        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml")));
        const int afterFirst = view->model()->rowCount();
        QVERIFY(afterFirst > 0);
        QCOMPARE(tools->summaryLabel()->fullText(),
                 QStringLiteral("Exibidos: %1 de %1 | Inconsistências: 0").arg(afterFirst));
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_gerado.xml")));
        const int rows = view->model()->rowCount();
        QCOMPARE(rows, afterFirst + 1);
        // Five accounts differ: credit (with final balance), final nature, debit (with final
        // balance) and the two found in one file only.
        QCOMPARE(tools->summaryLabel()->fullText(),
                 QStringLiteral("Exibidos: %1 de %1 | Inconsistências: 5 (Não encontrado no XML 1: 1; "
                                "Não encontrado no XML 2: 1; Débito: 1; Crédito: 1; Natureza final: 1)")
                     .arg(rows));

        // Only the marked rows: the summary follows the filter.
        click(*view, "RadioButton2");
        QCOMPARE(tools->summaryLabel()->fullText(),
                 QStringLiteral("Exibidos: 5 de %1 | Inconsistências: 5 (Não encontrado no XML 1: 1; "
                                "Não encontrado no XML 2: 1; Débito: 1; Crédito: 1; Natureza final: 1)")
                     .arg(rows));
        click(*view, "RadioButton1");

        // Every differing pair of a marked row stands out, not only the first.
        const int row = rowOf(*view, QStringLiteral("111110200"));
        QVERIFY(row >= 0);
        auto* d = view->delegate();
        const QPalette pal = view->grid()->palette();
        for (const char* field : {"CREDITO1", "CREDITO2", "SALDOFINAL1", "SALDOFINAL2"}) {
            auto c = d->colours(view->model()->index(row, columnOf(*view, field)), false, pal);
            QCOMPARE(c.background, QColor(160, 0, 0));
            QVERIFY2(c.bold, field);
        }
        auto same = d->colours(view->model()->index(row, columnOf(*view, "DEBITO1")), false, pal);
        QCOMPARE(same.background, QColor(255, 0, 0));
        QVERIFY(!same.bold);
        // The current cell keeps its colour.
        auto current = d->colours(view->model()->index(row, columnOf(*view, "CREDITO1")), true, pal);
        QCOMPARE(current.background, QColor(Qt::black));
        // An unmarked row's cells are never drawn as differences.
        const std::vector<int> unmarked = rowsMarked(*view, false);
        QVERIFY(!unmarked.empty());
        QVERIFY(!d->colours(view->model()->index(unmarked[0], columnOf(*view, "CREDITO1")), false, pal).bold);

        // Ctrl+F opens the find bar; Enter moves to the next match and wraps around.
        view->grid()->setFocus();
        QTest::keyClick(view->grid(), Qt::Key_F, Qt::ControlModifier);
        FindBar* bar = tools->findBar();
        QVERIFY(bar->isVisible());
        QTest::keyClicks(bar->textBox(), QStringLiteral("821110"));
        QTest::keyClick(bar->textBox(), Qt::Key_Return);
        const int found = view->grid()->currentIndex().row();
        QCOMPARE(cell(*view, found, 1), QStringLiteral("821110000"));
        QCOMPARE(view->logic().CdsCompara.recNo(), found + 1);
        QVERIFY(view->grid()->visualRect(view->grid()->currentIndex()).intersects(view->grid()->viewport()->rect()));
        bar->textBox()->setText(QStringLiteral("nada assim existe"));
        QTest::keyClick(bar->textBox(), Qt::Key_Return);
        QCOMPARE(bar->note(), QStringLiteral("Nada encontrado"));
        QCOMPARE(view->grid()->currentIndex().row(), found);

        // The closing check adds its column and can narrow the grid to the rows that do not close.
        // Every account of the samples closes: two are changed here.
        MemTable& t = view->logic().CdsCompara;
        auto change = [&](const char* account, const char* field, const char* value) {
            t.moveToView(rowOf(*view, QString::fromLatin1(account)));
            t.edit();
            t.setValue(field, value);
            t.post();
        };
        change("111110200", "SALDOFINAL2", "1.00");
        change("211100000", "DEBITO1", "abc");
        QCOMPARE(view->model()->columnCount(), 15);
        tools->closingBox()->setChecked(true);
        QCOMPARE(view->model()->columnCount(), 16);
        QCOMPARE(view->model()->headerData(15, Qt::Horizontal).toString(), QStringLiteral("Fechamento"));
        tools->unclosedOnlyBox()->setChecked(true);
        const std::vector<int> visible = tools->visibleRows();
        QCOMPARE(int(visible.size()), 2);
        QCOMPARE(cell(*view, 0, 1), QStringLiteral("111110200"));
        QCOMPARE(cell(*view, 0, 15), QStringLiteral("2"));
        QCOMPARE(cell(*view, 1, 1), QStringLiteral("211100000"));
        QCOMPARE(cell(*view, 1, 15), QStringLiteral("1: valor não numérico"));
        // Find looks only at the rows the grid shows.
        QVERIFY(!tools->findNext(QStringLiteral("821110")));
        QVERIFY(tools->findNext(QStringLiteral("2111")));
        QCOMPARE(view->grid()->currentIndex().row(), 1);
        QCOMPARE(view->logic().CdsCompara.value("CONTACONTABIL"), std::string_view("211100000"));
        // The table's current row is one the grid shows, and the strip describes it.
        QCOMPARE(view->model()->rowOfViewIndex(view->logic().CdsCompara.recNo() - 1),
                 view->grid()->currentIndex().row());
        QVERIFY(tools->summaryLabel()->fullText().startsWith(QStringLiteral("Exibidos: %1 de").arg(visible.size())));
        tools->closingBox()->setChecked(false);
        QCOMPARE(view->model()->columnCount(), 15);
        QCOMPARE(int(tools->visibleRows().size()), rows);

        // Clearing empties the summary.
        ui.queueAnswer(MsgAnswer::Yes);
        click(*view, "RzBitBtn1");
        QCOMPARE(tools->summaryLabel()->fullText(), QStringLiteral("Exibidos: 0 de 0 | Inconsistências: 0"));
        closeView(view);
    }

    // The summary strip never cuts its text through a letter: narrowed, it
    // ends in "…" and the whole text is its tool tip.
    void summaryStripIsNotCut()
    {
        QPointer<FrmContabilView> view = open<FrmContabilView>();
        QVERIFY(view);
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml")));
        insert(*view, sample(QStringLiteral("Balancete_conta_contabil_marco_2024_gerado.xml")));
        ElidedLabel* label = view->reviewTools()->summaryLabel();
        for (int width : {2400, 900, 700}) {
            view->resize(width, 700);
            QCoreApplication::processEvents();
            const QFontMetrics fm(label->font());
            QVERIFY2(fm.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2").arg(width).arg(label->text())));
            QCOMPARE(label->toolTip(), label->fullText());
            if (label->text() != label->fullText())
                QVERIFY(label->text().endsWith(QChar(0x2026)));
        }
        QVERIFY(label->text() != label->fullText()); // the narrowest one elides
        closeView(view);
    }

    // The designed column widths, scaled to the font in use, fit the values.
    void designedWidthsFitTheFontInUse()
    {
        QPointer<FrmCorrenteMesView> view = open<FrmCorrenteMesView>();
        QVERIFY(view);
        insert(*view, sample(QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml")));
        const QFontMetrics fm(view->grid()->font());
        const int margins =
            2 * (view->grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view->grid()) + 1);
        const int rows = std::min(view->model()->rowCount(), 300);
        QVERIFY(rows > 0);
        for (const char* field : {"CONTA", "TAG"}) {
            const int column = columnOf(*view, field);
            QVERIFY(column >= 0);
            for (int r = 0; r < rows; ++r) {
                const QString text = cell(*view, r, column);
                QVERIFY2(fm.horizontalAdvance(text) + margins <= view->grid()->columnWidth(column),
                         qPrintable(QStringLiteral("%1 \"%2\" in %3 pixels")
                                        .arg(QLatin1String(field), text)
                                        .arg(view->grid()->columnWidth(column))));
            }
        }
        closeView(view);
    }

    void shortcutsAndLastFilesUsed()
    {
        QPointer<FrmCorrenteMesView> view = open<FrmCorrenteMesView>();
        QVERIFY(view);
        const QString first = sample(QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml"));
        view->fileBox()->setText(first);
        // Alt+I is "Inserir Dados"; the caption stays as it is.
        // The question whether to validate is answered with its default (No).
        QTest::keyClick(view->fileBox(), Qt::Key_I, Qt::AltModifier);
        QVERIFY(view->model()->rowCount() > 0);
        QCOMPARE(view->findChild<QPushButton*>(QStringLiteral("btnok"))->text(), QStringLiteral("Inserir Dados"));
        QCOMPARE(RecentFiles(QStringLiteral("FrmCorrenteMes")).list().value(0), first);

        // Find by part of the identity text in the current-account window.
        view->reviewTools()->findBar()->open();
        QVERIFY(view->reviewTools()->findNext(QStringLiteral("45001")));
        QVERIFY(cell(*view, view->grid()->currentIndex().row(), 3).contains(QStringLiteral("45001")));

        // A column width the user set survives the next command and the next opening.
        view->grid()->setColumnWidth(3, 300);
        click(*view, "RadioButton2");
        QCOMPARE(view->grid()->columnWidth(3), 300);
        closeView(view);
        view = open<FrmCorrenteMesView>();
        QVERIFY(view);
        QCOMPARE(view->grid()->columnWidth(3), 300);
        // The recent-files list holds the file once, newest first.
        RecentFiles recent(QStringLiteral("FrmCorrenteMes"));
        const QString second = sample(QStringLiteral("Balancete_conta_corrente_marco_2024_gerado.xml"));
        recent.add(second);
        recent.add(first);
        QCOMPARE(recent.list(), (QStringList{first, second}));
        closeView(view);
    }
};

QTEST_MAIN(TstReview)
#include "tst_review.moc"
