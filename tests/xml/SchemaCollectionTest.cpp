// Adding schemas: imports resolved beside the schema, and the refusals.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "support/NonRegularFiles.h"
#include "xml/SchemaCollection.h"
#include <gtest/gtest.h>
#include <vector>

using namespace vx;
using vx::test::TempXml;

// Checks that each schema loads under its own namespace. The path keeps the subfolder because
// imports are looked up beside the schema.
TEST(SchemaCollection, AddsEveryDemoSchemaWithItsImports)
{
    const struct {
        const char* file;
        const char* ns;
    } cases[] = {
        {"dadoscontabeis/AUDESP_CONTASCONTABEIS_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/balancete"},
        {"dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/balancete"},
        {"dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/balancete"},
        {"dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/contascorrentes"},
        {"dadoscontabeis/AUDESP_CONTASCORRENTES_13_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/contascorrentes"},
        {"dadoscontabeis/AUDESP_CONTASCORRENTES_14_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/contascorrentes"},
        {"dadoscontabeis/AUDESP_GENERICO_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/generico"},
        {"cadcontabeis/AUDESP_CADASTROSCONTABEIS_2024_A.XSD", "http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis"},
    };
    for (const auto& c : cases) {
        // A new collection for each case, as several files share one namespace and would otherwise
        // meet in the same collection.
        SchemaCollection s;
        EXPECT_NO_THROW(s.add(c.ns, (vx::test::demoSchemaFolder() + "/" + c.file).toStdString())) << c.file;
        // What a schema imports does not count as an entry, so one add gives a count of 1.
        EXPECT_EQ(s.count(), 1) << c.file;
    }
}

TEST(SchemaCollection, RefusalsSayWhy)
{
    TempXml tmp;
    // Has no targetNamespace: refused below when a namespace is asked for, and accepted at the end
    // with an empty one.
    const std::string noTarget = tmp.write(
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="r"/></xs:schema>)", "sem.xsd");
    struct Case {
        std::string ns, path;
        const char* expected;
    };
    // Each expected text is a part of the message, enough to tell the reasons apart. The import
    // case uses a type from falta.xsd, which is never written, so the type cannot be resolved.
    std::vector<Case> cases = {
        {"urn:outro", vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD"), "diferente do namespace"},
        {"urn:a", noTarget, "diferente do namespace"},
        {"urn:a", tmp.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">", "quebrado.xsd"),
         "Não foi possível ler o esquema"},
        {"urn:a", tmp.write("<nada/>", "nada.xsd"), "Não foi possível ler o esquema"},
        {"urn:a",
         tmp.write(
             R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:a"><xs:import namespace="urn:b" schemaLocation="falta.xsd"/><xs:element name="r" type="b:t" xmlns:b="urn:b"/></xs:schema>)",
             "importa.xsd"),
         "Não foi possível ler o esquema"},
        {"urn:a", tmp.folder().toStdString() + "/nao_existe.xsd", "não encontrado"},
        {"urn:a", tmp.folder().toStdString(), "não é um arquivo comum"},
    };
    // These paths lie in the temporary folder, so tmp has to live until the loop below is done.
    for (const std::string& special : vx::test::nonRegularFiles(tmp.folder()))
        cases.push_back({"urn:a", special, "não é um arquivo comum"});
    for (const auto& c : cases) {
        SchemaCollection s;
        try {
            s.add(c.ns, c.path);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "expected a refusal for " << c.path;
        } catch (const AppError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.path << ": " << e.what();
        }
        // A refused schema must leave nothing behind in the collection.
        EXPECT_TRUE(s.empty()) << c.path;
    }
    SchemaCollection noNs;
    // An empty namespace stands for a schema without a target, so the file refused under "urn:a"
    // loads here.
    EXPECT_NO_THROW(noNs.add("", noTarget));
}
