#include "forms/FrmContabilView.h"
#include "forms/GradientStrip.h"
#include "ledger/ContabilReport.h"
#include "ledger/TFrmContabil.h"

namespace vx {

namespace {

QFont tahomaPixels(int pixels, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

std::vector<MemTableModel::Column> contabilColumns()
{
    return {
        {"ENTIDADE", QStringLiteral("ENTIDADE"), 0},
        {"CONTACONTABIL", QStringLiteral("CONTACONTABIL"), 0},
        {"NOME_CONPLA", QStringLiteral("NOME_CONTA"), 399},
        {"NATINICIAL1", QStringLiteral("NATINICIAL1"), 0},
        {"SALDOINICIAL1", QStringLiteral("SALDOINICIAL1"), 121},
        {"CREDITO1", QStringLiteral("CREDITO1"), 121},
        {"DEBITO1", QStringLiteral("DEBITO1"), 121},
        {"SALDOFINAL1", QStringLiteral("SALDOFINAL1"), 121},
        {"NATFINAL1", QStringLiteral("NATFINAL1"), 0},
        {"NATINICIAL2", QStringLiteral("NATINICIAL2"), 0},
        {"SALDOINICIAL2", QStringLiteral("SALDOINICIAL2"), 121},
        {"CREDITO2", QStringLiteral("CREDITO2"), 121},
        {"DEBITO2", QStringLiteral("DEBITO2"), 121},
        {"SALDOFINAL2", QStringLiteral("SALDOFINAL2"), 121},
        {"NATFINAL2", QStringLiteral("NATFINAL2"), 0},
    };
}

} // namespace

FrmContabilView::FrmContabilView(QWidget* parent)
    : ComparisonView(std::make_unique<TFrmContabil>(), parent)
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
    layout.columns = contabilColumns();
    layout.analyticBox = true;
    layout.exportName = QStringLiteral("AnaliseContaContabil");
    layout.reportName = QStringLiteral("AnaliseContaContabil.pdf");
    assemble(std::move(layout));
}

TFrmContabil& FrmContabilView::contabil()
{
    return static_cast<TFrmContabil&>(logic());
}

std::unique_ptr<ComparisonReport> FrmContabilView::makeReport()
{
    return std::make_unique<ContabilReport>(logic());
}

} // namespace vx
