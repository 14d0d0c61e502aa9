/*
 * Gives the ledger comparison its window caption and sets the sources once the base has made the
 * tables.
 */
#include "ledger/TFrmContabil.h"

namespace vx {

TFrmContabil::TFrmContabil(TDM* dataModule)
{
    useSources(dataModule);
}

TFrmContabil::TFrmContabil(const ComparisonSources& sources)
{
    useSources(sources);
}

QString TFrmContabil::caption() const
{
    return QStringLiteral("Analisador de Saldos do Arquivo Conta Contábil");
}

} // namespace vx
