/*
 * Both constructors hand their data source to useSources, so the window works from a TDM or from
 * ComparisonSources.
 */
#include "current/TFrmCorrenteMes.h"

namespace vx {

TFrmCorrenteMes::TFrmCorrenteMes(TDM* dataModule)
{
    useSources(dataModule);
}

TFrmCorrenteMes::TFrmCorrenteMes(const ComparisonSources& sources)
{
    useSources(sources);
}

QString TFrmCorrenteMes::caption() const
{
    return QStringLiteral("Analisador de Saldos do Arquivo Conta Corrente");
}

} // namespace vx
