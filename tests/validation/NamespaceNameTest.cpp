// NAME: the first "XMLNS" of the file's text gives the namespace.
#include "core/Errors.h"
#include "support/TestSupport.h"
#include "validation/SchemaCheck.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

TEST(NamespaceName, FirstXmlnsOfTheText)
{
    QTemporaryDir dir;
    const struct {
        const char* label;
        QByteArray text;
        const char* expected;
    } cases[] = {
        {"declaration on the root line",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Raiz xmlns=\"urn:padrao\" "
         "xmlns:gen=\"urn:gen\">\r\n</Raiz>\r\n",
         "urn:padrao"},
        {"declaration on the first line", "<Raiz xmlns=\"urn:primeira\">\n<a/>\n</Raiz>", "urn:primeira"},
        {"whole file on one line", "<?xml version=\"1.0\"?><Raiz xmlns=\"urn:uma\"><a xmlns=\"urn:outra\"/></Raiz>",
         "urn:uma"},
        {"upper-case attribute name", "<Raiz XMLNS=\"urn:maiusculo\"/>", "urn:maiusculo"},
        // From the eighth character of "xmlns:gen" up to the next double quote.
        {"prefixed declaration first on its line", "<Raiz xmlns:gen=\"urn:gen\" xmlns=\"urn:padrao\"/>", "en="},
        {"no closing quote runs to the end of the line", "<Raiz xmlns=\"urn:sem-fim\r\n/>", "urn:sem-fim"},
        {"line ends right after the name", "<Raiz xmlns\n=\"urn:x\"/>", ""},
        {"last line without a line break", "<a/>\n<b/>\n<c xmlns=\"urn:fim\"/>", "urn:fim"},
        {"accented namespace in Latin-1", "<R xmlns=\"urn:s\xE3o\"/>", "urn:s\xC3\xA3o"},
        {"no declaration", "<Raiz>\n<a/>\n</Raiz>\n", ""},
        {"empty file", "", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString path = dir.path() + QStringLiteral("/f%1.xml").arg(i++);
        vx::test::writeFile(path, c.text);
        EXPECT_EQ(SchemaCheck::NAME(path).toStdString(), c.expected) << c.label;
    }
}

TEST(NamespaceName, UnreadableFileRaises)
{
    QTemporaryDir dir;
    EXPECT_THROW(SchemaCheck::NAME(dir.path() + QStringLiteral("/nao_existe.xml")), AppError);
    EXPECT_THROW(SchemaCheck::NAME(dir.path()), AppError);
}
