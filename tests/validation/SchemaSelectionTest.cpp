// The schema selection table: which row a reference picks, and the path built.
#include "BaseNames.h"
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "validation/SchemaSelection.h"
#include <QStringList>
#include <gtest/gtest.h>

using namespace vx;

using vx::test::fillBaseNames;

// Checks the row found for each reference and the path built from it. A row's key may stand
// anywhere in the reference, so order matters: "CONTASCORRENTES_14" also contains
// "CONTASCORRENTES", and the longer key has to be tried first. A number without a row of its own,
// such as 15, falls through to the plain row.
TEST(SchemaSelection, EachRowAndLongerKeysFirst)
{
    TDM dm;
    fillBaseNames(dm, QStringLiteral("2024"));
    const QString s = nativeSeparator();
    // The second field holds the subfolder and the base name with "|" between them; the loop below
    // splits it.
    const struct {
        const char* reference;
        const char* subfolderAndName; // "" = no row
    } cases[] = {
        {"AUDESP_CADASTROSCONTABEIS_2024_A.XSD", "cadcontabeis|AUDESP_CADASTROSCONTABEIS_2024_A"},
        {"AUDESP_CONTASCORRENTES_14_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCORRENTES_14_2024_A"},
        {"AUDESP_CONTASCORRENTES_13_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCORRENTES_13_2024_A"},
        {"AUDESP_CONTASCORRENTES_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCORRENTES_2024_A"},
        {"AUDESP_CONTASCORRENTES_15_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCORRENTES_2024_A"},
        {"AUDESP_CONTASCONTABEIS_14_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCONTABEIS_14_2024_A"},
        {"AUDESP_CONTASCONTABEIS_13_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCONTABEIS_13_2024_A"},
        {"AUDESP_CONTASCONTABEIS_2024_A.XSD", "dadoscontabeis|AUDESP_CONTASCONTABEIS_2024_A"},
        {"AUDESP_LOA_INICIAL_2024_A.XSD", "pecasplanejamento|AUDESP_LOA_INICIAL_2024_A"},
        {"AUDESP_LDO_INICIAL_2024_A.XSD", "pecasplanejamento|AUDESP_LDO_INICIAL_2024_A"},
        {"AUDESP_PPA_INICIAL_2024_A.XSD", "pecasplanejamento|AUDESP_PPA_INICIAL_2024_A"},
        {"AUDESP_PPA_ATUALIZACAO_2024_A.XSD", "pecasplanejamento|AUDESP_PPA_ATUALIZACAO_2024_A"},
        {"AUDESP_LDO_ATUALIZACAO_2024_A.XSD", "pecasplanejamento|AUDESP_LDO_ATUALIZACAO_2024_A"},
        {"AUDESP_LOA_ATUALIZACAO_2024_A.XSD", "pecasplanejamento|AUDESP_LOA_ATUALIZACAO_2024_A"},
        // Case does not matter; the year in the reference is not used; the first row wins.
        {"c:\\xsd\\audesp_contascorrentes_13_2019_a.xsd", "dadoscontabeis|AUDESP_CONTASCORRENTES_13_2024_A"},
        {"CONTASCONTABEIS_CADASTROSCONTABEIS", "cadcontabeis|AUDESP_CADASTROSCONTABEIS_2024_A"},
        {"AUDESP_BALANCETE_2024_A.XSD", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const SchemaSelection::Row* row = SchemaSelection::match(QString::fromUtf8(c.reference));
        const QString want = QString::fromUtf8(c.subfolderAndName);
        // No row is a normal answer, given as a null pointer.
        if (want.isEmpty()) {
            EXPECT_EQ(row, nullptr) << c.reference;
            continue;
        }
        // ASSERT leaves the test here, so the row is not dereferenced when it is null.
        ASSERT_NE(row, nullptr) << c.reference;
        const QStringList parts = want.split(QLatin1Char('|'));
        // The reference only picks the row; the file name comes from the data module. That is why
        // the reference with 2019 still leads to "/xsd", "dadoscontabeis" and
        // "AUDESP_CONTASCORRENTES_13_2024_A.XSD".
        EXPECT_EQ(SchemaSelection::expectedPath(*row, QStringLiteral("/xsd"), dm),
                  QStringLiteral("/xsd") + s + parts[0] + s + parts[1] + QStringLiteral(".XSD"))
            << c.reference;
    }
}

// expectedPath joins its parts without checking them, so an empty part leaves its separators or
// its extension standing alone.
TEST(SchemaSelection, EmptyFolderAndEmptyBaseNameAreJoinedAsTheyAre)
{
    TDM dm;
    fillBaseNames(dm, QStringLiteral("2006")); // before 2007 the initial planning names are empty
    const QString s = nativeSeparator();
    // The match looks at the reference's text alone, so the row is found although its base name in
    // the data module is empty.
    const auto* loa = SchemaSelection::match(QStringLiteral("AUDESP_LOA_INICIAL_2006_A.XSD"));
    ASSERT_NE(loa, nullptr);
    // With an empty base name the path ends in a bare ".XSD", directly after the separator.
    EXPECT_EQ(SchemaSelection::expectedPath(*loa, QStringLiteral("/xsd"), dm),
              QStringLiteral("/xsd") + s + QStringLiteral("pecasplanejamento") + s + QStringLiteral(".XSD"));
    const auto* ledger = SchemaSelection::match(QStringLiteral("AUDESP_CONTASCONTABEIS_2006_A.XSD"));
    ASSERT_NE(ledger, nullptr);
    // With an empty folder the path starts with the separator. The base name is filled in this
    // time, because only the three initial planning names depend on the year.
    EXPECT_EQ(SchemaSelection::expectedPath(*ledger, QString(), dm),
              s + QStringLiteral("dadoscontabeis") + s + QStringLiteral("AUDESP_CONTASCONTABEIS_2006_A.XSD"));
}
