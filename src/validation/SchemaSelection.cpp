/*
 * Turns a file's schema reference into the path where its official schema is expected. match()
 * picks a row of a fixed table, and expectedPath() joins the folder, that row's subfolder and the
 * base name its member pointer selects. Neither looks at the disk, so whether the schema exists is
 * for the caller to find out.
 */
#include "validation/SchemaSelection.h"
#include "core/ProgramFolder.h"
#include <iterator>

namespace vx {

namespace {
// The first hit wins: a reference with CONTASCORRENTES_14 also contains CONTASCORRENTES, so a new
// key must stand before any shorter key inside it.
const SchemaSelection::Row kRows[] = {
    {"CADASTROSCONTABEIS", "cadcontabeis", &XsdBaseNames::XSD_CADASTROSCONTABEIS},
    {"CONTASCORRENTES_14", "dadoscontabeis", &XsdBaseNames::XSD_CONTASCORRENTES_14},
    {"CONTASCORRENTES_13", "dadoscontabeis", &XsdBaseNames::XSD_CONTASCORRENTES_13},
    {"CONTASCORRENTES", "dadoscontabeis", &XsdBaseNames::XSD_CONTASCORRENTES},
    {"CONTASCONTABEIS_14", "dadoscontabeis", &XsdBaseNames::XSD_CONTASCONTABEIS_14},
    {"CONTASCONTABEIS_13", "dadoscontabeis", &XsdBaseNames::XSD_CONTASCONTABEIS_13},
    {"CONTASCONTABEIS", "dadoscontabeis", &XsdBaseNames::XSD_CONTASCONTABEIS},
    {"LOA_INICIAL", "pecasplanejamento", &XsdBaseNames::XSD_LOA_INICIAL},
    {"LDO_INICIAL", "pecasplanejamento", &XsdBaseNames::XSD_LDO_INICIAL},
    {"PPA_INICIAL", "pecasplanejamento", &XsdBaseNames::XSD_PPA_INICIAL},
    {"PPA_ATUALIZACAO", "pecasplanejamento", &XsdBaseNames::XSD_PPA_ATUALIZACAO},
    {"LDO_ATUALIZACAO", "pecasplanejamento", &XsdBaseNames::XSD_LDO_ATUALIZACAO},
    {"LOA_ATUALIZACAO", "pecasplanejamento", &XsdBaseNames::XSD_LOA_ATUALIZACAO},
};
} // namespace

const SchemaSelection::Row* SchemaSelection::match(const QString& schemaReference)
{
    const QString upper = schemaReference.toUpper();
    for (const Row& row : kRows)
        if (upper.contains(QLatin1String(row.key)))
            return &row;
    return nullptr;
}

QString SchemaSelection::expectedPath(const Row& row, const QString& folder, const XsdBaseNames& names)
{
    const QString sep = nativeSeparator();
    // With folder "S", separator "/" and base name "B", the first row gives
    // "S/cadcontabeis/B.XSD".
    return folder + sep + QLatin1String(row.subfolder) + sep + names.*(row.baseName) + QStringLiteral(".XSD");
}

} // namespace vx
