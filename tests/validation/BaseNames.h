#pragma once
// Fills the data module's schema base names the way the connection would,
// and hands them to the schema check as the windows do.
#include "data/TDM.h"
#include "validation/SchemaPlace.h"

namespace vx::test {

inline void fillBaseNames(XsdBaseNames& dm, const QString& year)
{
    const QString y = QStringLiteral("_") + year + QStringLiteral("_A");
    const bool planning = year.toInt() >= 2007;
    dm.XSD_CADASTROSCONTABEIS = QStringLiteral("AUDESP_CADASTROSCONTABEIS") + y;
    dm.XSD_CONTASCORRENTES = QStringLiteral("AUDESP_CONTASCORRENTES") + y;
    dm.XSD_CONTASCORRENTES_13 = QStringLiteral("AUDESP_CONTASCORRENTES_13") + y;
    dm.XSD_CONTASCORRENTES_14 = QStringLiteral("AUDESP_CONTASCORRENTES_14") + y;
    dm.XSD_CONTASCONTABEIS = QStringLiteral("AUDESP_CONTASCONTABEIS") + y;
    dm.XSD_CONTASCONTABEIS_13 = QStringLiteral("AUDESP_CONTASCONTABEIS_13") + y;
    dm.XSD_CONTASCONTABEIS_14 = QStringLiteral("AUDESP_CONTASCONTABEIS_14") + y;
    dm.XSD_PPA_ATUALIZACAO = QStringLiteral("AUDESP_PPA_ATUALIZACAO") + y;
    dm.XSD_LDO_ATUALIZACAO = QStringLiteral("AUDESP_LDO_ATUALIZACAO") + y;
    dm.XSD_LOA_ATUALIZACAO = QStringLiteral("AUDESP_LOA_ATUALIZACAO") + y;
    dm.XSD_LOA_INICIAL = planning ? QStringLiteral("AUDESP_LOA_INICIAL") + y : QString();
    dm.XSD_LDO_INICIAL = planning ? QStringLiteral("AUDESP_LDO_INICIAL") + y : QString();
    dm.XSD_PPA_INICIAL = planning ? QStringLiteral("AUDESP_PPA_INICIAL") + y : QString();
}

// The schemas' folder and base names of `dm`, as a window passes them.
inline SchemaPlace placeOf(TDM& dm)
{
    SchemaPlace place;
    place.folder = [&dm] { return dm.RETORNA_CAMINHO_AUDESP(); };
    place.folderWithoutAsking = [&dm] { return dm.schemaFolderWithoutAsking(); };
    place.names = dm;
    return place;
}

} // namespace vx::test
