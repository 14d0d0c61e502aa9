#pragma once
// The base name of the official AUDESP schema of each kind of file, for the
// working year ("AUDESP_CONTASCONTABEIS_2024_A", ...). The data module sets
// them each time its connection opens; the schema check is handed them.
#include <QString>

namespace vx {

struct XsdBaseNames {
    QString XSD_PPA_INICIAL, XSD_LDO_INICIAL, XSD_LOA_INICIAL;
    QString XSD_PPA_ATUALIZACAO, XSD_LDO_ATUALIZACAO, XSD_LOA_ATUALIZACAO;
    QString XSD_CADASTROSCONTABEIS, XSD_CONTASCORRENTES, XSD_CONTASCONTABEIS;
    QString XSD_CONTASCORRENTES_13, XSD_CONTASCONTABEIS_13;
    QString XSD_CONTASCORRENTES_14, XSD_CONTASCONTABEIS_14;
};

} // namespace vx
