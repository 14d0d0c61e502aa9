/*
 * Sets up the shared comparison screen for current accounts and adds a hint that depends on the
 * selected cell. The constructor gives the logic to the base class, assembles the layout and then
 * attaches balloons to the grid. After that, currentCellChanged works out the hint and stores it
 * as the grid's tool tip, which hintText reads back.
 */
#include "forms/FrmCorrenteMesView.h"
#include "current/CorrenteReport.h"
#include "current/TFrmCorrenteMes.h"
#include "forms/BalloonHint.h"
#include "forms/FrozenColumnsView.h"
#include "forms/GradientStrip.h"
#include "comparison/ComparisonWindow.h"
#include "memtable/MemTable.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace vx {

namespace {

// Sizes are in points, so the text follows the screen's logical resolution.
QFont tahomaPoints(int points, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The title panel: the gradient strip with the window's purpose in bold,
// and below it the objective text on two lines.
QWidget* makeTitlePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("RzPanel6"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The strip takes 21 pixels, the objective 26, and the layout's margins and spacing 3: 50 of
    // the 53 before the frame's own lines. A change to one of these heights has to be weighed
    // against the others.
    panel->setFixedHeight(53);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(1);
    auto* strip =
        new GradientStrip(QStringLiteral("Comparar 2 xmls de contas correntes"), tahomaPoints(11, true), panel);
    strip->setObjectName(QStringLiteral("RzBackground1"));
    strip->setFixedHeight(21);
    v->addWidget(strip);
    auto* objective = new QLabel(
        QStringLiteral("Objetivo desse aplicativo é comparar dois xmls do mesmo tipo e mês, um XML que já foi "
                       "enviado ao TCE e outro XML gerado atualmente, e verificar \nse ocorreram mudanças, e "
                       "apontar essas mudanças para que o usuário possa corrigi-las."),
        panel);
    objective->setObjectName(QStringLiteral("Label1"));
    objective->setMinimumWidth(707);
    objective->setFixedHeight(26);
    objective->setContentsMargins(8, 0, 0, 0);
    v->addWidget(objective);
    return panel;
}

} // namespace

FrmCorrenteMesView::FrmCorrenteMesView(TDM* dataModule, QWidget* parent)
    : ComparisonView(std::make_unique<TFrmCorrenteMes>(dataModule), parent)
{
    setObjectName(QStringLiteral("FrmCorrenteMes"));
    resize(847, 559);
    Layout layout;
    layout.titleArea = makeTitlePanel(this);
    layout.fileLabel = QStringLiteral("Arquivo Conta Corrente");
    layout.fileLabelFont = tahomaPoints(10, false);
    layout.descriptionFont = tahomaPoints(10, true);
    layout.columns = MemTableModel::columnsOf(logic().gridColumns());
    layout.exportName = QStringLiteral("AnaliseContaCorrente");
    layout.reportName = QStringLiteral("AnaliseContaCorrente.pdf");
    assemble(std::move(layout));

    grid()->setStyleSheet(
        QStringLiteral("QToolTip { border: 1px solid black; font-family: 'MS Sans Serif'; font-size: 8pt; }"));
    balloon_ = new BalloonHint(grid(), grid()->viewport(), 1000);
    // The name column stays in place at the grid's left: the hint shows there too.
    if (auto* kept = qobject_cast<FrozenColumnsView*>(grid()); kept && kept->frozenPart()) {
        // This second hint watches the viewport over the kept columns, which covers the grid's own
        // there. balloon() returns the first one.
        new BalloonHint(grid(), kept->frozenPart()->viewport(), 1000);
    }
    // Sets the hint for the starting cell. A call made inside the base constructor could not have
    // reached this override, because virtual calls there stop at the base class.
    currentCellChanged();
}

TFrmCorrenteMes& FrmCorrenteMesView::correnteMes()
{
    // Unchecked cast, valid because the constructor supplies a TFrmCorrenteMes.
    return static_cast<TFrmCorrenteMes&>(logic());
}

QString FrmCorrenteMesView::hintText() const
{
    // The tool tip is where the hint is kept, so other code that sets the grid's tool tip changes
    // this answer too.
    return grid()->toolTip();
}

void FrmCorrenteMesView::currentCellChanged()
{
    QString hint;
    QModelIndex cur = grid()->currentIndex();
    const MemTable& t = logic().CdsCompara;
    // The column comes from the grid but the text from the table's current record, so the table
    // must already have moved to the selected row. With column 2 selected on record 5 the hint is
    // CAMPOS of record 5; in column 3 it is empty.
    if (cur.isValid() && cur.column() == 2 && t.recNo() > 0) {
        std::string_view campos = t.value("CAMPOS");
        hint = QString::fromUtf8(campos.data(), qsizetype(campos.size()));
    }
    grid()->setToolTip(hint);
}

std::unique_ptr<ComparisonReport> FrmCorrenteMesView::makeReport()
{
    return std::make_unique<CorrenteReport>(logic());
}

} // namespace vx
