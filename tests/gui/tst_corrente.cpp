// The current-account window on screen: the real widgets driven with the demo
// sample files, the grid's colours, the hint on the account-name column, the
// description strip and the display choices.
#include "forms/DesignedWidths.h"
#include "gui/GuiWindowFixture.h"
#include "forms/BalloonHint.h"
#include "forms/FrmCorrenteMesView.h"
#include "forms/GradientStrip.h"

#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QToolTip>

using namespace vx;
using namespace vx::test;

// Each test starts with a window of its own: init() builds and shows it, the test drives its real
// widgets through view, and cleanup() closes it again. The expected texts come partly from
// literals and partly from the comparison table behind the grid.
class TstCorrente : public QObject, public GuiWindowFixture {
    Q_OBJECT

    QPointer<FrmCorrenteMesView> view;

    void insertBoth()
    {
        insert(*view, sample(QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml")));
        insert(*view, sample(QStringLiteral("Balancete_conta_corrente_marco_2024_gerado.xml")));
    }

    // Reads the comparison table directly, so what the window shows can be checked against its
    // data. The tests pass the grid's row number as it is, which holds only while grid and table
    // keep the same row order.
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
        view = new FrmCorrenteMesView(dm.get());
        // The path comes from the window's logic, so the window must exist first; the file goes
        // before show() so that one left by an earlier run is not there when the test begins.
        QFile::remove(view->logic().savedAnalysisPath());
        view->resize(1200, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        ui.clear();
    }

    void cleanup()
    {
        if (!view)
            return;
        QFile::remove(view->logic().savedAnalysisPath());
        closeWithoutSaving(*view);
    }

    void titleAndObjectiveTexts()
    {
        auto* strip = view->findChild<GradientStrip*>(QStringLiteral("RzBackground1"));
        QVERIFY(strip);
        QCOMPARE(strip->caption(), QStringLiteral("Comparar 2 xmls de contas correntes"));
        QCOMPARE(strip->height(), 21);
        auto* objective = view->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(objective);
        // Two parts mean exactly one line break in the text.
        QCOMPARE(objective->text().split(QLatin1Char('\n')).size(), 2);
        QVERIFY(objective->text().endsWith(QStringLiteral("para que o usuário possa corrigi-las.")));
        QCOMPARE(view->windowTitle(), QStringLiteral("Analisador de Saldos do Arquivo Conta Corrente"));
        QCOMPARE(view->grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome da conta"));
        QCOMPARE(view->grid()->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("NOME_CONTA"));
        // A narrow designed column (CONTA, 67 pixels) still shows its whole heading.
        const QString account = view->grid()->model()->headerData(1, Qt::Horizontal).toString();
        QCOMPARE(account, QStringLiteral("Conta contábil"));
        QVERIFY(view->grid()->horizontalHeader()->fontMetrics().horizontalAdvance(account)
                < view->grid()->columnWidth(1));
        // The expected width is scaled for the grid's own font, so the check does not depend on a
        // fixed pixel count.
        QCOMPARE(view->grid()->columnWidth(3), DesignedWidths::scaled(524, view->grid()->font()));
    }

    void marksRedAndHintOnTheAccountNameColumn()
    {
        insertBoth();
        QCOMPARE(takeMessages().last(), QStringLiteral("Arquivos com inconsistências, verifique!!!"));
        const auto marked = rowsMarked(*view, true);
        // Ends the test here when no row is marked, since marked[0] is read below.
        QVERIFY(!marked.empty());

        QAbstractItemModel* m = view->grid()->model();
        const QPalette pal = view->grid()->palette();
        // The same cell is asked twice with only the flag changed: red for false, black for true.
        QCOMPARE(view->delegate()->colours(m->index(marked[0], 0), false, pal).background, QColor(255, 0, 0));
        QCOMPARE(view->delegate()->colours(m->index(marked[0], 0), true, pal).background, QColor(Qt::black));

        const int r = marked[0];
        view->grid()->setCurrentIndex(m->index(r, 2));
        // Without this, the comparisons below could pass with two empty strings.
        QVERIFY(!tableValue(r, "CAMPOS").isEmpty());
        QCOMPARE(view->hintText(), tableValue(r, "CAMPOS"));
        QCOMPARE(view->grid()->toolTip(), tableValue(r, "CAMPOS"));
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("DBText1"))->text(), tableValue(r, "DESCSITUACAO"));

        // Leaving column 2 must empty the hint; going back to it sets up the balloon check below.
        view->grid()->setCurrentIndex(m->index(r, 3));
        QCOMPARE(view->hintText(), QString());
        view->grid()->setCurrentIndex(m->index(r, 2));
        QCOMPARE(view->balloon()->pause(), 1000);

        // Resting the pointer on the grid shows the balloon after the pause.
        QWidget* area = view->grid()->viewport();
        QTest::mouseMove(area, area->rect().center());
        // Keeps events running and checks again for up to 3000 ms, because the balloon comes only
        // after its pause.
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), tableValue(r, "CAMPOS"), 3000);
    }

    void displayChoicesFilterTheGrid()
    {
        insertBoth();
        const int all = view->grid()->model()->rowCount();
        const size_t marked = rowsMarked(*view, true).size();
        // The filter proves something only if it hides some rows and keeps others: with 0 marked,
        // or all of them, the counts below would tell nothing.
        QVERIFY(marked > 0 && int(marked) < all);
        auto* onlyMarked = view->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        auto* everything = view->findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
        QVERIFY(onlyMarked && everything);
        QVERIFY(!view->findChild<QWidget*>(QStringLiteral("CheckBox1")));

        QTest::mouseClick(onlyMarked, Qt::LeftButton);
        QCOMPARE(size_t(view->grid()->model()->rowCount()), marked);
        // The count alone could match with the wrong rows, so no unmarked row may remain either.
        QVERIFY(rowsMarked(*view, false).empty());
        QTest::mouseClick(everything, Qt::LeftButton);
        // Getting the full count back shows that the choice hid the rows and did not remove them.
        QCOMPARE(view->grid()->model()->rowCount(), all);
    }
};

QTEST_MAIN(TstCorrente)
#include "tst_corrente.moc"
