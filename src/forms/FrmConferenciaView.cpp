/*
 * Puts a second file box on top of the shared comparison screen and ties it to the logic object.
 * The constructor hands a new logic object to the base class, builds the top area, describes the
 * rest in a Layout and calls assemble. From then on each edit of the box is copied to the logic,
 * and the browse handler copies the logic's path back to the box.
 */
#include "forms/FrmConferenciaView.h"
#include "forms/FileBox.h"
#include "forms/GradientStrip.h"
#include "reconciliation/ConferenciaReport.h"
#include "reconciliation/TFrmConferencia.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vx {

FrmConferenciaView::FrmConferenciaView(TDM* dataModule, QWidget* parent)
    : ComparisonView(std::make_unique<TFrmConferencia>(dataModule), parent)
{
    setObjectName(QStringLiteral("FrmConferencia"));
    setWindowTitle(logic().caption());
    resize(937, 599);

    auto* top = new QWidget(this);
    auto* v = new QVBoxLayout(top);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* title = new GradientStrip(logic().caption(), tahomaPixels(15, true), top);
    title->setObjectName(QStringLiteral("RzBackground1"));
    title->setFixedHeight(25);
    v->addWidget(title);

    // The current-account file, above the ledger file's box of the shared strip.
    auto* strip = new QWidget(top);
    auto* h = new QVBoxLayout(strip);
    h->setContentsMargins(8, 4, 8, 0);
    h->setSpacing(3);
    auto* label = new QLabel(QStringLiteral("Arquivo Conta Corrente do mesmo mês"), strip);
    label->setObjectName(QStringLiteral("Label5"));
    label->setFont(tahomaPixels(13, false));
    h->addWidget(label);
    EdtArq2_ = new FileBox(strip);
    EdtArq2_->setObjectName(QStringLiteral("EdtArq2"));
    EdtArq2_->setFixedWidth(624);
    label->setBuddy(EdtArq2_);
    h->addWidget(EdtArq2_);
    v->addWidget(strip);

    Layout layout;
    layout.titleArea = top;
    layout.fileLabel = QStringLiteral("Arquivo Balancete (Conta Contábil)");
    layout.fileLabelFont = tahomaPixels(13, false);
    layout.descriptionFont = tahomaPixels(13, true);
    layout.columns = MemTableModel::columnsOf(logic().gridColumns());
    layout.exportName = QStringLiteral("ConferenciaBalanceteContaCorrente");
    layout.reportName = QStringLiteral("ConferenciaBalanceteContaCorrente.pdf");
    // The layout is given away here, so every field has to be filled in before this line.
    assemble(std::move(layout));

    TFrmConferencia& w = conferencia();
    // Typed, dropped and programmatic changes all pass through textChanged, so the logic's path
    // follows the box. The lambda holds a reference, which needs the logic object to stay the same
    // one while the box can change.
    connect(EdtArq2_, &QLineEdit::textChanged, this, [&w](const QString& text) { w.EdtArq2 = text; });
    connect(EdtArq2_, &FileBox::browseClicked, this, [this] {
        runHandler([this] {
            conferencia().EdtArq2ButtonClick();
            // If the path is new, this fires textChanged and the same value is written to the
            // logic once more; the round ends there.
            EdtArq2_->setText(conferencia().EdtArq2);
        });
    });
}

TFrmConferencia& FrmConferenciaView::conferencia()
{
    // The cast is unchecked and rests on the constructor having given the base a TFrmConferencia.
    return static_cast<TFrmConferencia&>(logic());
}

std::unique_ptr<ComparisonReport> FrmConferenciaView::makeReport()
{
    return std::make_unique<ConferenciaReport>(logic());
}

QWidget* createFrmConferencia(TDM* dataModule, QWidget* parent)
{
    // With a null parent the caller owns the window; otherwise Qt deletes it together with the
    // parent.
    return new FrmConferenciaView(dataModule, parent);
}

} // namespace vx
