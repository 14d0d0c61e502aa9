// Hostile files: external entities and DTDs must not be read, entity
// expansion must stay bounded, both when walking and when validating.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::TempXml;

namespace {

class AllText : public XmlWalkVisitor {
public:
    bool expand = false;
    std::string all;
    bool wantsSubtree(std::string_view, std::string_view, int depth) override { return expand && depth == 0; }
    Action element(const XmlElementEvent& e) override
    {
        all += std::string(e.name) + "=" + std::string(e.text) + ";";
        if (e.node)
            collect(*e.node);
        if (e.attributes)
            for (const auto& a : *e.attributes)
                all += a.value + ";";
        return Action::Continue;
    }
    void collect(const XmlNode& n)
    {
        all += n.text + ";";
        for (const auto& c : n.children)
            collect(*c);
    }
};

// A secret the hostile files try to pull in.
std::string writeSecret(TempXml& tmp)
{
    return tmp.write("SEGREDO-NAO-PODE-APARECER", QStringLiteral("segredo.txt"));
}

QByteArray billionLaughs()
{
    QByteArray dtd = "<!DOCTYPE r [\n<!ENTITY l0 \"hahahahahahahahahaha\">\n";
    for (int i = 1; i <= 12; ++i) {
        dtd += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&l" + QByteArray::number(i - 1) + ";";
        dtd += "\">\n";
    }
    return dtd + "]>\n<r><a>&l12;</a></r>\n";
}

} // namespace

TEST(XmlSafety, ExternalEntitiesAreNeverRead)
{
    TempXml tmp;
    const std::string secret = writeSecret(tmp);
    const QByteArray files[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + QByteArray::fromStdString(secret)
            + "\">]>\n<r><a>&x;</a><b a=\"1\">&x;</b></r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"segredo.txt\">]>\n<r><a>&x;</a></r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + QByteArray::fromStdString(secret) + "\"> %p;]>\n<r><a>1</a></r>",
        "<!DOCTYPE r SYSTEM \"file://" + QByteArray::fromStdString(secret) + "\">\n<r><a>1</a></r>",
    };
    for (const QByteArray& body : files) {
        const std::string path = tmp.write(body);
        for (const bool expand : {false, true}) {
            AllText v;
            v.expand = expand;
            try {
                XmlDocument doc;
                doc.loadFromFile(path);
                doc.walk(v);
            } catch (const AppError& e) {
                EXPECT_EQ(std::string(e.what()).find("SEGREDO"), std::string::npos) << e.what();
            }
            EXPECT_EQ(v.all.find("SEGREDO"), std::string::npos) << body.constData();
        }
        const XmlValidationResult r = ValidatingReader(nullptr).validate(path);
        for (const auto& issue : r.issues) {
            EXPECT_EQ(issue.reason.find("SEGREDO"), std::string::npos) << issue.reason;
        }
    }
}

TEST(XmlSafety, EntityBombFailsFast)
{
    TempXml tmp;
    const std::string path = tmp.write(billionLaughs());
    const auto start = std::chrono::steady_clock::now();
    for (const bool expand : {false, true}) {
        AllText v;
        v.expand = expand;
        try {
            XmlDocument doc;
            doc.loadFromFile(path);
            doc.walk(v);
        } catch (const AppError&) {}
        EXPECT_LT(v.all.size(), 100000u); // never expanded into the text
    }
    SchemaCollection schemas;
    schemas.add("http://www.tce.sp.gov.br/audesp/xml/balancete",
                vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD"));
    EXPECT_FALSE(ValidatingReader(&schemas).validate(path).valid());
    EXPECT_FALSE(ValidatingReader(nullptr).validate(path).valid());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

