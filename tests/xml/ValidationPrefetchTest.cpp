// A schema check run ahead on its own thread: the check of the same file and
// schema takes its result (once, exactly what a check of its own gives);
// another file, another schema, a file changed since, or a check stopped by
// its owner leave the caller to check the file itself.
#include "XmlTestFiles.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/ValidationPrefetch.h"
#include <gtest/gtest.h>

using namespace vx;
using vx::test::TempXml;

namespace {
const char* const kLedgerNs = "http://www.tce.sp.gov.br/audesp/xml/balancete";

std::string ledgerSchemaFile()
{
    return vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD");
}

const SchemaCollection& ledgerSchemas()
{
    static SchemaCollection s;
    if (s.empty())
        s.add(kLedgerNs, ledgerSchemaFile());
    return s;
}

void expectSameIssues(const XmlValidationResult& a, const XmlValidationResult& b)
{
    ASSERT_EQ(a.issues.size(), b.issues.size());
    for (size_t i = 0; i < a.issues.size(); ++i) {
        EXPECT_EQ(a.issues[i].code, b.issues[i].code);
        EXPECT_EQ(a.issues[i].line, b.issues[i].line);
        EXPECT_EQ(a.issues[i].column, b.issues[i].column);
        EXPECT_EQ(a.issues[i].reason, b.issues[i].reason);
        EXPECT_EQ(a.issues[i].srcText, b.issues[i].srcText);
    }
}

// A well-formed file of many records, none of the ledger schema's.
QByteArray manyRecords(int count)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<raiz>\n";
    for (int i = 0; i < count; ++i)
        b += "  <registro><codigo>" + QByteArray::number(i)
            + "</codigo><nome>Conta de Exerc\xed"
              "cio</nome></registro>\n";
    return b + "</raiz>\n";
}
} // namespace

TEST(ValidationPrefetch, TheSameFileAndSchemaTakeTheResultOnce)
{
    struct Case {
        const char* sample;
        bool withSchema;
    } cases[] = {
        {"Balancete_conta_contabil_marco_2024_aceito.xml", true},
        {"Balancete_conta_contabil_marco_2024_fora_do_esquema.xml", true},
        {"Balancete_conta_corrente_marco_2024_aceito.xml", true}, // another kind: refused by the ledger schema
        {"Balancete_conta_contabil_marco_2024_fora_do_esquema.xml", false}, // well-formed only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        const std::string path = vx::test::demoSample(c.sample);
        const SchemaCollection* schemas = c.withSchema ? &ledgerSchemas() : nullptr;
        const XmlValidationResult own = ValidatingReader(schemas).validate(path);

        ValidationPrefetch ahead(path, c.withSchema ? kLedgerNs : "", c.withSchema ? ledgerSchemaFile() : "");
        long long lastDone = -1, lastTotal = -1;
        const auto taken = ValidationPrefetch::take(path, schemas, [&](long long done, long long total) {
            lastDone = done;
            lastTotal = total;
        });
        ASSERT_TRUE(taken.has_value());
        expectSameIssues(*taken, own);
        EXPECT_GT(lastTotal, 0);
        EXPECT_EQ(lastDone, lastTotal);                                        // the wait ends with the bar full
        EXPECT_FALSE(ValidationPrefetch::take(path, schemas, {}).has_value()); // handed out once
    }
}

TEST(ValidationPrefetch, AnotherFileOrSchemaIsLeftToTheCaller)
{
    const std::string accepted = vx::test::demoSample("Balancete_conta_contabil_marco_2024_aceito.xml");
    const std::string regenerated = vx::test::demoSample("Balancete_conta_contabil_marco_2024_gerado.xml");
    ValidationPrefetch ahead(accepted, kLedgerNs, ledgerSchemaFile());

    EXPECT_FALSE(ValidationPrefetch::take(regenerated, &ledgerSchemas(), {}).has_value());
    EXPECT_FALSE(ValidationPrefetch::take(accepted, nullptr, {}).has_value());
    SchemaCollection current;
    current.add("http://www.tce.sp.gov.br/audesp/xml/contascorrentes",
                vx::test::demoSchema("AUDESP_CONTASCORRENTES_2024_A.XSD"));
    EXPECT_FALSE(ValidationPrefetch::take(accepted, &current, {}).has_value());
    // None of those used it up.
    EXPECT_TRUE(ValidationPrefetch::take(accepted, &ledgerSchemas(), {}).has_value());
}

TEST(ValidationPrefetch, AChangedMissingOrDroppedFileIsCheckedByTheCaller)
{
    TempXml tmp;
    {
        // Changed after the check began: its result is not the file's any more.
        const std::string path = tmp.write(manyRecords(10));
        ValidationPrefetch ahead(path, "", "");
        tmp.write(manyRecords(11));
        EXPECT_FALSE(ValidationPrefetch::take(path, nullptr, {}).has_value());
    }
    {
        // A file that cannot be opened: the caller's own check says why.
        const std::string path = (tmp.folder() + QStringLiteral("/nao-existe.xml")).toStdString();
        ValidationPrefetch ahead(path, "", "");
        EXPECT_FALSE(ValidationPrefetch::take(path, nullptr, {}).has_value());
    }
    {
        // Dropped while still running: it stops, and nothing is offered.
        const std::string path = tmp.write(manyRecords(200000), QStringLiteral("grande.xml"));
        {
            ValidationPrefetch ahead(path, "", "");
        }
        EXPECT_FALSE(ValidationPrefetch::take(path, nullptr, {}).has_value());
    }
}
