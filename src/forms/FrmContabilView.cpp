/*
 * Sets up the shared comparison screen for one ledger file. The constructor passes a new logic
 * object to the base class, describes title, labels, columns and output names in a Layout, and
 * hands that to assemble. makeReport later builds the report from the same logic object.
 */
#include "forms/FrmContabilView.h"
#include "forms/GradientStrip.h"
#include "ledger/ContabilReport.h"
#include "ledger/TFrmContabil.h"

namespace vx {

FrmContabilView::FrmContabilView(TDM* dataModule, QWidget* parent)
    : ComparisonView(std::make_unique<TFrmContabil>(dataModule), parent)
{
    setObjectName(QStringLiteral("FrmContabil"));
    resize(937, 599);
    auto* title = new GradientStrip(QStringLiteral("Analisador de Saldos do Arquivo Conta Contábil"),
                                    tahomaPixels(15, true), this);
    title->setObjectName(QStringLiteral("RzBackground1"));
    title->setFixedHeight(25);

    Layout layout;
    layout.titleArea = title;
    layout.fileLabel = QStringLiteral("Arquivo Conta Contábil");
    layout.fileLabelFont = tahomaPixels(13, false);
    layout.descriptionFont = tahomaPixels(13, true);
    layout.columns = MemTableModel::columnsOf(logic().gridColumns());
    layout.analyticBox = true;
    layout.exportName = QStringLiteral("AnaliseContaContabil");
    layout.reportName = QStringLiteral("AnaliseContaContabil.pdf");
    // The layout is moved from here, so settings made after this line would have no effect.
    assemble(std::move(layout));
}

TFrmContabil& FrmContabilView::contabil()
{
    // Unchecked cast: it holds because the constructor creates the logic as a TFrmContabil.
    return static_cast<TFrmContabil&>(logic());
}

std::unique_ptr<ComparisonReport> FrmContabilView::makeReport()
{
    return std::make_unique<ContabilReport>(logic());
}

} // namespace vx
