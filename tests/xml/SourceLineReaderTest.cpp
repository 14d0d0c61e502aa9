// The line text shown with parser errors: whole short lines, a window of long
// ones, whole characters only, converted to UTF-8.
#include "XmlTestFiles.h"
#include "xml/SourceLineReader.h"
#include <gtest/gtest.h>

using namespace vx;
using vx::test::TempXml;

TEST(SourceLineReader, LinesAndWindows)
{
    TempXml tmp;
    QByteArray longUtf8 = "<r>";
    for (int i = 0; i < 300; ++i)
        longUtf8 += "\xC3\xA7"; // "ç", two bytes each
    longUtf8 += "<erro/>";
    const std::string utf8 = tmp.write("<a>1</a>\r\nsegunda linha\r\n" + longUtf8 + "\nfim", QStringLiteral("u.xml"));
    const std::string latin1 = tmp.write("<a>\n<b>Jos\xE9</b>\n", QStringLiteral("l.xml"));

    const struct {
        const std::string& path;
        const char* encoding;
        long line, column;
        size_t maxChars;
        std::string expected;
    } cases[] = {
        {utf8, "UTF-8", 2, 3, 200, "segunda linha"}, // line break characters removed
        {utf8, "", 4, 0, 200, "fim"},                // last line without a line break
        {utf8, "UTF-8", 9, 1, 200, ""},              // no such line
        {latin1, "ISO-8859-1", 2, 5, 200, "<b>Jos\xC3\xA9</b>"},
        {latin1, "iso-8859-1", 2, 5, 4, "Jos\xC3\xA9"}, // a window of four characters
        // A long line: a window starting a little before the column, whole characters only.
        {utf8, "UTF-8", 3, 305, 10, "\xC3\xA7<erro/>"},
        {utf8, "UTF-8", 3, 10, 4, "\xC3\xA7\xC3\xA7\xC3\xA7\xC3\xA7"},
        {utf8, "UTF-8", 3, 1, 5, "<r>\xC3\xA7\xC3\xA7"},
    };
    for (const auto& c : cases) {
        const auto out = SourceLineReader::read(c.path, c.encoding, {{c.line, c.column}}, c.maxChars);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], c.expected) << "line " << c.line << " column " << c.column;
    }

    // Several requests at once, in any order.
    const auto many = SourceLineReader::read(utf8, "UTF-8", {{4, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(many, (std::vector<std::string>{"fim", "<a>1</a>", "segunda linha"}));
}
