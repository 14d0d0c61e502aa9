// An element with an absurd number of attributes is refused, with its name
// and line, by every reading of a file (the schema check, the read-ahead, the
// plain walk, the load of the prolog) before libxml2 parses it: the parser
// spends time that grows with the square of their number (a minute for
// 400,000). Markup that merely holds equals signs is not counted.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlAttributeLimit.h"
#include "xml/XmlDocument.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::TempXml;

namespace {

QByteArray attributes(int count)
{
    QByteArray a;
    for (int i = 0; i < count; ++i)
        a += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return a;
}

// A small file whose third record has `count` attributes; `root` puts them
// on the document element instead.
QByteArray withAttributes(int count, bool root = false)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<raiz xmlns:g=\"urn:g\""
        + (root ? attributes(count) : QByteArray()) + ">\n";
    for (int i = 0; i < 5; ++i) {
        b += "<reg n=\"" + QByteArray::number(i) + "\"" + (i == 2 && !root ? attributes(count) : QByteArray()) + ">";
        b += "<!-- a=1 b=2 --><![CDATA[ x=1 > y=2 ]]><?pi z=1?>texto = 1</reg>\n";
    }
    return b + "</raiz>\n";
}

class Record : public XmlWalkVisitor {
public:
    bool wantsSubtree(std::string_view, std::string_view parent, int) override { return parent == "raiz"; }
    Action element(const XmlElementEvent&) override { return Action::Continue; }
};

// What each reading of a file says: "" when it went through.
std::map<std::string, std::string> readEveryWay(const std::string& path)
{
    std::map<std::string, std::string> said;
    const auto attempt = [&](const char* way, const std::function<void()>& read) {
        try {
            read();
            said[way] = "";
        } catch (const AppError& e) {
            said[way] = e.what();
        }
    };
    attempt("schema check", [&] {
        if (!ValidatingReader(nullptr).validate(path, {}).valid())
            throw AppError("not well-formed");
    });
    attempt("plain walk", [&] {
        XmlDocument doc;
        doc.loadFromFile(path);
        Record r;
        doc.walk(r);
    });
    return said;
}

TEST(XmlAttributeLimit, AnElementWithTooManyAttributesIsRefusedByEveryReading)
{
    const int limit = XmlAttributeLimit::kMaxAttributes;
    TempXml tmp;
    const auto utf16 = [](const QByteArray& utf8) {
        QByteArray text = utf8;
        text.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
        QStringEncoder to(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return QByteArray(to(QString::fromUtf8(text)));
    };
    // A thousand lines more before the records: the line is counted over many
    // runs of bytes, of every length.
    const auto farIn = [](QByteArray bytes) {
        QByteArray lines;
        for (int i = 0; i < 1000; ++i)
            lines += "<!-- " + QByteArray(i % 300, 'x') + " -->\n";
        return bytes.insert(bytes.indexOf(">\n<reg") + 2, lines);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        std::string refusal; // "" when every reading goes through
    } cases[] = {
        {"at the limit", withAttributes(limit - 1), ""}, // the record's own n="2" makes the limit
        {"one over", withAttributes(limit), "O elemento \"reg\" na linha 5 do arquivo XML tem mais de 256 atributos"},
        {"many, as in an attack", withAttributes(20000), "O elemento \"reg\" na linha 5"},
        {"on the document element", withAttributes(20000, true), "O elemento \"raiz\" na linha 2"},
        {"UTF-16, at the limit", utf16(withAttributes(limit - 1)), ""},
        {"UTF-16, many", utf16(withAttributes(20000)), "O elemento \"reg\" na linha 5"},
        {"a thousand lines in", farIn(withAttributes(20000)), "O elemento \"reg\" na linha 1005"},
    };
    for (const auto& c : cases) {
        const std::string path = tmp.write(c.bytes, QString::fromUtf8(c.name) + QStringLiteral(".xml"));
        for (const auto& [way, said] : readEveryWay(path)) {
            if (c.refusal.empty()) {
                EXPECT_EQ(said, "") << c.name << ", " << way;
            } else {
                EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << c.name << ", " << way << ": " << said;
                EXPECT_NE(said.find("O arquivo não foi lido."), std::string::npos) << c.name << ", " << way;
            }
        }
    }
}

TEST(XmlAttributeLimit, MarkupSplitAcrossReadsIsFollowed)
{
    // The same bytes given one at a time as in one piece; equals signs and
    // closing brackets inside a document-type declaration are not counted.
    QByteArray bytes = withAttributes(300);
    bytes.replace("<raiz",
                  "<!DOCTYPE raiz [\n  <!ATTLIST reg n CDATA \"a=b>\"> <!-- x=\"1\" y='2' > -->\n"
                  "  <?pi a=b c='d'?>\n]>\n<raiz");
    std::string whole, byByte;
    try {
        XmlAttributeLimit().scan(bytes.constData(), size_t(bytes.size()));
    } catch (const AppError& e) {
        whole = e.what();
    }
    try {
        XmlAttributeLimit l;
        for (char c : bytes)
            l.scan(&c, 1);
    } catch (const AppError& e) {
        byByte = e.what();
    }
    EXPECT_EQ(whole.rfind("O elemento \"reg\" na linha 9 ", 0), 0u) << whole;
    EXPECT_EQ(whole, byByte);
}

} // namespace
