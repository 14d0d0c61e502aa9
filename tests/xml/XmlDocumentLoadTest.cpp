// Loading a document: the schema reference rule and the errors of a file that
// is not well-formed up to the document element.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "support/NonRegularFiles.h"
#include "xml/XmlDocument.h"
#include <gtest/gtest.h>
#include <vector>

using namespace vx;
using vx::test::TempXml;

namespace {

// One row of the rule table: `prologAndRoot` is all that follows the XML declaration, which the
// test puts in front, and `expected` is the exact reference, "" when the document gives none.
struct ReferenceCase {
    const char* label;
    const char* prologAndRoot;
    const char* expected;
};

// A schemaLocation value is cut at its first blank and the rest is trimmed: "urn:a", a line feed
// and "   b.xsd  " give "b.xsd". Only that first blank cuts, so "urn:a a.xsd urn:b b.xsd" gives
// "a.xsd urn:b b.xsd". The line feed is written as &#10; because a parser turns a literal line
// break in an attribute into a space.
const ReferenceCase kReferenceCases[] = {
    {"doctype system id wins",
     R"(<!DOCTYPE r SYSTEM "regras.dtd"><r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="urn:a a.xsd"/>)",
     "regras.dtd"},
    {"namespace and location pair",
     R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="urn:a AUDESP_CONTASCONTABEIS_2024_A.XSD"/>)",
     "AUDESP_CONTASCONTABEIS_2024_A.XSD"},
    {"pair separated by line break and padded",
     "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:a&#10;   b.xsd  \"/>",
     "b.xsd"},
    {"location without blank is kept whole",
     R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="only.xsd"/>)", "only.xsd"},
    {"several pairs keep everything after the first blank",
     R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="urn:a a.xsd urn:b b.xsd"/>)",
     "a.xsd urn:b b.xsd"},
    {"no namespace location",
     R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="sem.xsd"/>)",
     "sem.xsd"},
    {"schemaLocation outside the instance namespace is ignored",
     R"(<r xmlns:x="urn:outro" x:schemaLocation="urn:a a.xsd"/>)", ""},
    {"no reference", "<r/>", ""},
};

} // namespace

TEST(XmlDocumentLoad, SchemaReferenceRule)
{
    TempXml tmp;
    for (const auto& c : kReferenceCases) {
        // A new document for each case, so that no reference can be left over from the case
        // before.
        XmlDocument doc;
        doc.loadFromFile(tmp.write(QByteArray("<?xml version=\"1.0\"?>\n") + c.prologAndRoot));
        EXPECT_EQ(doc.schemaReference(), c.expected) << c.label;
        EXPECT_TRUE(doc.active()) << c.label;
        EXPECT_EQ(doc.documentElementName(), "r") << c.label;
    }
}

TEST(XmlDocumentLoad, NotWellFormedPrologGivesReasonLineAndPiece)
{
    TempXml tmp;
    const std::string path = tmp.write("<?xml version=\"1.0\"?>\n<!-- ok -->\n<raiz atributo=sem_aspas>\n</raiz>\n");
    XmlDocument doc;
    try {
        doc.loadFromFile(path);
        FAIL() << "expected an error";
    } catch (const AppError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("mal formado"), std::string::npos) << m;
        EXPECT_NE(m.find("Linha 3"), std::string::npos) << m;
        EXPECT_NE(m.find("AttValue"), std::string::npos) << m; // the parser's reason
        // The message also quotes the faulty piece of the file.
        EXPECT_NE(m.find("<raiz atributo=sem_aspas>"), std::string::npos) << m;
    }
    EXPECT_FALSE(doc.active());
}

TEST(XmlDocumentLoad, ErrorsAfterTheRootStartAreLeftToTheWalk)
{
    TempXml tmp;
    XmlDocument doc;
    // `</b>` closes `<a>`, an error that comes after the root's start tag: the load succeeds all
    // the same.
    doc.loadFromFile(tmp.write("<raiz><a></b></raiz>"));
    EXPECT_TRUE(doc.active());
}

TEST(XmlDocumentLoad, MissingEmptyAndNonRegularFilesAreRefused)
{
    TempXml tmp;
    struct Case {
        std::string path;
        const char* expected;
    };
    // The files are all written while this list is built, before the first load. Each has its own
    // name, or a later one would replace an earlier one.
    std::vector<Case> cases = {
        {tmp.folder().toStdString() + "/nao_existe.xml", "não encontrado"},
        {tmp.write("", QStringLiteral("vazio.xml")), "O arquivo não é um XML: "},
        {tmp.write("<?xml version=\"1.0\"?>\n<!-- nada -->\n", QStringLiteral("sem_raiz.xml")), "mal formado"},
        {tmp.folder().toStdString(), "não é um arquivo comum"},
    };
    for (const std::string& special : vx::test::nonRegularFiles(tmp.folder()))
        cases.push_back({special, "não é um arquivo comum"});
    for (const auto& c : cases) {
        XmlDocument doc;
        try {
            doc.loadFromFile(c.path);
            // ADD_FAILURE lets the loop go on to the other cases, where FAIL would leave the test
            // at the first.
            ADD_FAILURE() << "expected an error for " << c.path;
        } catch (const AppError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.path << ": " << e.what();
        }
        EXPECT_FALSE(doc.active()) << c.path;
    }
}

TEST(XmlDocumentLoad, AFileWithoutMarkupIsNotAnXml)
{
    TempXml tmp;
    const struct {
        QByteArray content;
        // True when the message must begin with "O arquivo não é um XML: ". A byte order mark does
        // not decide it: text after one is still not XML, while a tag after one is.
        bool notXml;
    } cases[] = {
        {"Relatorio de contas\r\nsaldo 1.234,56\r\n", true}, {"   \n\t", true},
        {"%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", true},    {"\xEF\xBB\xBFtexto com BOM", true},
        {"\xEF\xBB\xBF<raiz atributo=sem_aspas>", false}, // XML gone wrong
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        try {
            doc.loadFromFile(tmp.write(c.content));
            ADD_FAILURE() << "expected an error for " << c.content.toStdString();
        } catch (const AppError& e) {
            const std::string m = e.what();
            // Compared both ways: the faulty tag must not get this opening either.
            EXPECT_EQ(m.rfind("O arquivo não é um XML: ", 0) == 0, c.notXml) << m;
            // The parser's English text must not show in any of the cases.
            EXPECT_EQ(m.find("Document is empty"), std::string::npos) << m;
        }
        EXPECT_FALSE(doc.active());
    }
}

TEST(XmlDocumentLoad, SetActiveFalseForgetsTheDocument)
{
    TempXml tmp;
    XmlDocument doc;
    const std::string path = tmp.write(
        R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="x.xsd"/>)");
    doc.loadFromFile(path);
    doc.setActive(false);
    EXPECT_FALSE(doc.active());
    EXPECT_EQ(doc.schemaReference(), "");
    // The file name outlives the deactivation, and `setActive(true)` below has no other source for
    // the path.
    EXPECT_EQ(doc.fileName(), path);
    doc.setActive(true); // loads the same file again
    EXPECT_EQ(doc.schemaReference(), "x.xsd");
}
