// Stand-in for the ledger-account window until its view is in place.
#include "forms/ComparisonWindows.h"
#include <QWidget>

namespace vx {

QWidget* createFrmContabil(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("FrmContabil"));
    w->setWindowTitle(QStringLiteral("Analisador de Saldos do Arquivo Conta Contábil"));
    return w;
}

void demoFrmContabil(QWidget*, const QString&) {}

} // namespace vx
