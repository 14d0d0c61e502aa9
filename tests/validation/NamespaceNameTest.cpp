// NAME: the namespace the parser puts the document element in, however the
// file declares it (before, a scan of the bytes took the first "xmlns" it met:
// "en=" from xmlns:gen, a single quote kept, nothing from UTF-16).
#include "core/Errors.h"
#include "support/TestSupport.h"
#include "validation/SchemaCheck.h"
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {
// Gives the text as little-endian UTF-16 with the mark in front. The encoder keeps state and
// writes the mark only at its start, so each call makes a new one.
QByteArray utf16WithBom(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}
} // namespace

// Runs NAME on one small file per case. The expected value is the namespace of the root element's
// own name: for "b:Raiz" that is what xmlns:b says, although a default namespace is declared
// beside it.
TEST(NamespaceName, NamespaceOfTheDocumentElement)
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
        {"prefixed declaration first", "<Raiz xmlns:gen=\"urn:gen\" xmlns=\"urn:padrao\"/>", "urn:padrao"},
        {"single quotes", "<Raiz xmlns='urn:aspas'/>", "urn:aspas"},
        {"declaration on a line of its own", "<Raiz\n xmlns\n=\"urn:x\"/>", "urn:x"},
        {"root with a prefix", "<b:Raiz xmlns:b=\"urn:prefixo\" xmlns=\"urn:outro\"/>", "urn:prefixo"},
        {"inner declarations do not count", "<?xml version=\"1.0\"?><Raiz xmlns=\"urn:uma\"><a xmlns=\"urn:outra\"/></Raiz>",
         "urn:uma"},
        {"UTF-16 with byte order mark", utf16WithBom(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                                                     "<Raiz xmlns=\"urn:dezesseis\"/>")),
         "urn:dezesseis"},
        {"accented namespace in Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R xmlns=\"urn:s\xE3o\"/>",
         "urn:s\xC3\xA3o"},
        {"no declaration", "<Raiz>\n<a/>\n</Raiz>\n", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString path = dir.path() + QStringLiteral("/f%1.xml").arg(i++);
        vx::test::writeFile(path, c.text);
        // toStdString gives UTF-8, which is why the Latin-1 byte E3 in the file is expected back
        // as the two bytes C3 A3.
        EXPECT_EQ(SchemaCheck::NAME(path).toStdString(), c.expected) << c.label;
    }
}

// A file without a document element to ask about raises, unlike a root with no namespace, which
// gives an empty name in the test above.
TEST(NamespaceName, UnreadableFileRaises)
{
    QTemporaryDir dir;
    EXPECT_THROW(SchemaCheck::NAME(dir.path() + QStringLiteral("/nao_existe.xml")), AppError);
    // The path exists but is a folder.
    EXPECT_THROW(SchemaCheck::NAME(dir.path()), AppError);
    const QString empty = dir.path() + QStringLiteral("/vazio.xml");
    // Zero bytes: the file opens, but there is nothing to parse.
    vx::test::writeFile(empty, QByteArray());
    EXPECT_THROW(SchemaCheck::NAME(empty), AppError);
}
