// Stand-in for the current-account window until its view is in place.
#include "forms/ComparisonWindows.h"
#include <QWidget>

namespace vx {

QWidget* createFrmCorrenteMes(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("FrmCorrenteMes"));
    w->setWindowTitle(QStringLiteral("Analisador de Saldos do Arquivo Conta Corrente"));
    return w;
}

void demoFrmCorrenteMes(QWidget*, const QString&) {}

} // namespace vx
