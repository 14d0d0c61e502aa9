// Saving and loading the XML data packet: the exact format written, every kind
// of character read back, packets of the platform's own client tables (change
// log, other field types, Windows-1252 text), and packets it cannot read.
#include "TableFixtures.h"
#include "core/Errors.h"
#include "memtable/DataPacketReader.h"
#include "memtable/MemTable.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::addRow;
using vx::test::shownColumn;
using Strings = std::vector<std::string>;

namespace {

// Gives a table one integer column, whose width of 0 leaves WIDTH out of the packet, and two
// string columns. The tests use it both for what they save and for a table that is already open
// with known fields before a load that must fail, so that any change the failed load made to it
// would show.
void smallTable(MemTable& t)
{
    t.setFieldDefs({{"ENTIDADE", FieldType::Integer, 0},
                    {"CONTACONTABIL", FieldType::String, 20},
                    {"NOME_CONPLA", FieldType::String, 255}});
    t.createDataSet();
}

std::string fixture(const char* name)
{
    // The memtable loads from a std::string path, so the QString that fixturePath gives is
    // converted here. The names passed in are plain ASCII, so fromLatin1 alters nothing.
    return vx::test::fixturePath(QStringLiteral("memtable/") + QString::fromLatin1(name)).toStdString();
}

// The start of the message of a refused packet. The tests look for it with rfind(prefix, 0), which
// tries position 0 alone, so a result of 0 means "begins with". What follows is the path, for a
// file, and the reason. This text must stay equal, accents included, to the one the reader raises.
const char* const damagedPrefix = "O arquivo de análise salvo está danificado ou não é um pacote de dados: ";

} // namespace

// Compares the whole text, so it also fixes what is easily changed by accident: attributes follow
// the order of the fields, an integer field has no WIDTH, a value never set leaves its attribute
// out instead of writing an empty one, and the packet ends with one line feed.
TEST(DataPacket, WritesTheDocumentedFormat)
{
    MemTable t("CdsCompara");
    smallTable(t);
    addRow(t, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "111110100"}, {"NOME_CONPLA", "CAIXA & BANCOS <\"A\">"}});
    // Only one of three values is set, so the row must come out with a single attribute.
    addRow(t, {{"CONTACONTABIL", "2"}});
    EXPECT_EQ(
        t.saveToString(),
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ENTIDADE\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"CONTACONTABIL\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"NOME_CONPLA\" fieldtype=\"string\" WIDTH=\"255\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW ENTIDADE=\"1\" CONTACONTABIL=\"111110100\" NOME_CONPLA=\"CAIXA &amp; BANCOS &lt;&quot;A&quot;&gt;\"/>"
        "<ROW CONTACONTABIL=\"2\"/>"
        "</ROWDATA></DATAPACKET>\n");
}

// Saves rows of awkward text, loads them into a second table and saves that one again. The first
// comparison finds a value that changed on the way, the last one a difference in field order,
// types, widths or missing attributes.
TEST(DataPacket, EveryKindOfCharacterReadsBackExactly)
{
    // An XML parser turns a raw tab, CR or LF inside an attribute into a space, so these come back
    // only if they were written as character references. The values that already look like
    // references, CDATA or the end of a row check that the writer escapes text instead of passing
    // markup through.
    const char* const values[] = {
        "plain",
        "a & b < c > d",
        "\"double\" and 'single' quotes",
        "tab\there, CR\rhere, LF\nhere, CRLF\r\n",
        "  blanks around  ",
        " ",
        "A\xC3\xA7\xC3\xA3o \xC3\x89 \xC3\xA0 \xC3\xBC", // accented Latin
        "\xF0\x9D\x84\x9E \xF0\x9F\x98\x80",             // 4-byte characters
        "&amp; &#38; &lt; written literally",
        "]]> and <![CDATA[x]]>",
        "\xC2\xA0non-breaking\xC2\xA0space and \xC2\x85 NEL",
        "\xE2\x82\xAC \xEF\xBF\xBD \xE4\xB8\xAD\xE6\x96\x87", // euro, replacement char, CJK
        "=\"/><ROW X=\"",
    };
    MemTable t("CdsCompara");
    smallTable(t);
    // The entity runs from -3 upwards: row 0 holds -3, row 3 holds 0 and row 4 holds 1, so
    // negative numbers and zero make the round trip too.
    int i = 0;
    for (const char* v : values)
        addRow(t, {{"ENTIDADE", std::to_string(i++ - 3)}, {"NOME_CONPLA", v}});
    // A row without an entity. It must read back as empty text and not as 0, which would be a real
    // entity number; the check after the loop looks at this last row.
    addRow(t, {{"CONTACONTABIL", "null entity"}});
    const std::string packet = t.saveToString();

    MemTable back("CdsCompara");
    back.loadFromString(packet);
    ASSERT_EQ(back.recordCount(), int(std::size(values)) + 1);
    for (std::size_t r = 0; r < std::size(values); ++r) {
        EXPECT_EQ(back.valueAt(int(r), back.field("NOME_CONPLA")), values[r]) << "row " << r;
        EXPECT_EQ(back.valueAt(int(r), back.field("ENTIDADE")), std::to_string(int(r) - 3));
    }
    EXPECT_TRUE(back.valueAt(int(std::size(values)), back.field("ENTIDADE")).empty());
    ASSERT_EQ(back.fieldDefs().size(), 3u);
    EXPECT_EQ(back.fieldDefs()[1].name, "CONTACONTABIL");
    EXPECT_EQ(back.fieldDefs()[1].width, 20);
    EXPECT_EQ(back.fieldDefs()[0].type, FieldType::Integer);
    // Saving what was loaded gives the same bytes, so nothing the format carries was lost or
    // reordered by the load.
    EXPECT_EQ(back.saveToString(), packet);
}

// Amounts are kept as the text they were given: "10,00" and "10,0" are one amount but two texts,
// and the second must come back without a zero added.
TEST(DataPacket, ASavedFileReloadsWithItsFieldsRowsAndMarks)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/COMPARACORRENTEMES.XML").toStdString();
    MemTable t("CdsCompara");
    t.setFieldDefs(vx::test::currentFields());
    t.createDataSet();
    addRow(t,
           {{"TAG", "Disp"},
            {"CONTA", "1"},
            {"MES", "2"},
            {"SALDOINICIAL1", "10,00"},
            {"SALDOINICIAL2", "10,0"},
            {"NATFINAL11", "12345678901"},
            {"SITUACAO", "DF"}});
    // An index and an active filter are set before saving, as they may be in use when a user
    // saves. The row meets the filter, so it is shown either way.
    t.setIndexFieldNames("TAG;CONTA;CORRENTE");
    t.setFilterText("SITUACAO = 'DF'");
    t.setFiltered(true);
    t.saveToFile(path);

    // No fields are defined and no data set is created here: the load takes both from the file.
    // value() then reads the current row, which is the single one loaded.
    MemTable back("CdsCompara");
    back.loadFromFile(path);
    EXPECT_EQ(back.fieldDefs().size(), t.fieldDefs().size());
    EXPECT_EQ(back.value("NATFINAL11"), "12345678901");
    EXPECT_EQ(back.value("SALDOINICIAL2"), "10,0");
    EXPECT_EQ(back.asInteger(back.field("MES")), 2);
    EXPECT_EQ(back.value("SITUACAO"), "DF");
}

// The log has to be played out before the rows are shown. Row 2 was replaced by row 5 and that by
// row 7, so the chain counts as one row, in the place of row 2 and with the last values ("2,50").
// Rows 3 and 8 end up deleted. That leaves row 1, the chain and row 4: "111", "222", "444".
TEST(DataPacket, ReadsAChangeLogOfThePlatformsClientTable)
{
    // Rows 1-3 loaded, row 4 inserted; row 5 holds the changed values of row 2,
    // row 6 deletes row 3, row 7 changes row 5 again (a change of a change),
    // row 8 is inserted and deleted; row 1 carries a detail table (a nested
    // field, left out) with changes of its own ("1 1 64").
    MemTable t("CdsCompara");
    t.loadFromFile(fixture("change-log.xml"));
    EXPECT_EQ(shownColumn(t, "CONTACONTABIL"), (Strings{"111", "222", "444"}));
    EXPECT_EQ(shownColumn(t, "SALDOFINAL1"), (Strings{"1,00", "2,50", "4,00"}));
    EXPECT_EQ(shownColumn(t, "NOME_CONPLA"), (Strings{"CAIXA", "", "NOVA"}));
    EXPECT_EQ(shownColumn(t, "ENTIDADE"), (Strings{"1", "1", "2"}));
    // Types it does not know are text; SUBTYPE and other attributes are ignored.
    EXPECT_EQ(t.fieldDefs()[t.field("DATA")].type, FieldType::String);
    EXPECT_EQ(t.fieldDefs()[t.field("VALOR")].type, FieldType::String);
    EXPECT_EQ(t.fieldDefs()[t.field("QTD")].type, FieldType::Integer);
    EXPECT_EQ(shownColumn(t, "DATA"), (Strings{"20240131", "", ""}));
    // fieldIndex answers -1 for a name that is no column of the table, which is how the nested
    // field is seen to be left out.
    EXPECT_EQ(t.fieldIndex("ITENS"), -1);
    EXPECT_EQ(t.fieldIndex("X"), -1);
}

TEST(DataPacket, ReadsWindows1252TextWithoutAnEncodingDeclaration)
{
    MemTable t("CdsCompara");
    t.loadFromFile(fixture("win1252.xml"));
    // "AÇÃO € “x”" in Windows-1252 bytes
    EXPECT_EQ(t.value("NOME_CONPLA"), "A\xC3\x87\xC3\x83O \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    // An encoding declaration is followed.
    QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                        "<FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS><PARAMS/>"
                        "</METADATA><ROWDATA><ROW N=\"\xE9\x80\"/></ROWDATA></DATAPACKET>";
    // Loading again into the same table replaces its fields as well as its rows, so N is a column
    // from here on. The size is passed on because the view is built from raw bytes.
    t.loadFromString(std::string_view(latin1.constData(), std::size_t(latin1.size())));
    // Byte 0x80 tells the two code pages apart. In ISO-8859-1 it is the control character U+0080,
    // written C2 80 in UTF-8; in Windows-1252 it would be the euro sign, E2 82 AC. The declared
    // encoding is therefore followed to the letter.
    EXPECT_EQ(t.value("N"), "\xC3\xA9\xC2\x80");
}

// Wraps each case's rows in the same two-column packet, so a difference in the result comes from
// the rows alone. The refused cases matter as much as the others: a quick reading of plain rows
// that let one of them through would accept what the XML parser rejects.
TEST(DataPacket, RowsOfAnyWellFormedShapeReadAsTheXmlRulesSay)
{
    // Plain rows are read straight from the bytes; anything else goes to the
    // XML parser. Both must give what XML says the packet holds.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"20\"/>"
                             "<FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>"
                             "<ROWDATA>";
    const std::string tail = "</ROWDATA></DATAPACKET>\n";
    // In "raw blanks", XML first makes CR LF a single line feed and then turns each tab and line
    // feed in an attribute into a space, so "a\tb\nc\r\nd" reads "a b c d". The same characters
    // written as references (&#10; and &#9;) are kept as they are.
    const struct {
        const char* name;
        std::string rows;
        // One entry for each row shown. A row without the attribute reads as empty text, so column
        // B still needs an entry there.
        Strings a, b; // the values read; no rows expected: the packet is refused
        bool refused = false;
    } cases[] = {
        {"references",
         "<ROW A=\"x&lt;&gt;&amp;&quot;&apos;y\" B=\"&#233;&#x20AC;&#10;&#9;\"/>",
         {"x<>&\"'y"},
         {"\xC3\xA9\xE2\x82\xAC\n\t"}},
        {"raw blanks become spaces", "<ROW A=\"a\tb\nc\r\nd\"/>", {"a b c d"}, {""}},
        {"single quotes, blanks around =", "<ROW  A = 'q\"t'\n B='2' />", {"q\"t"}, {"2"}},
        {"a comment and text between rows", "<ROW A=\"1\"/><!-- x --> y <ROW A=\"2\"/>", {"1", "2"}, {"", ""}},
        {"a row with an end tag", "<ROW A=\"1\"></ROW>\n<ROW A=\"2\"/>", {"1", "2"}, {"", ""}},
        {"an attribute of no field", "<ROW A=\"1\" X=\"y\"/>", {"1"}, {""}},
        {"no attributes", "<ROW/>", {""}, {""}},
        {"a repeated attribute", "<ROW A=\"1\" A=\"2\"/>", {}, {}, true},
        {"attributes not apart", "<ROW A=\"1\"B=\"2\"/>", {}, {}, true},
        {"a reference to no character", "<ROW A=\"&#0;\"/>", {}, {}, true},
        {"a reference to U+FFFE", "<ROW A=\"&#xFFFE;\"/>", {}, {}, true},
        {"an unknown entity", "<ROW A=\"&nada;\"/>", {}, {}, true},
        {"a raw <", "<ROW A=\"a<b\"/>", {}, {}, true},
        {"bytes that are not UTF-8", "<ROW A=\"\xC3(\"/>", {}, {}, true},
        {"a prefix never declared", "<ROW x:A=\"1\"/>", {}, {}, true},
        // Names that differ in case name one column: two values of it in a
        // row could not be saved again.
        {"one column twice", "<ROW A=\"1\" a=\"2\"/>", {}, {}, true},
        {"one column twice in a change", "<ROW A=\"1\"/><ROW RowState=\"8\" B=\"1\" b=\"2\"/>", {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t("CdsCompara");
        const std::string packet = head + c.rows + tail;
        if (c.refused) {
            EXPECT_THROW(t.loadFromString(packet), AppError);
            // A refused case has no columns to compare, and the table has no fields at this point.
            continue;
        }
        // An ASSERT leaves the test at the first packet that fails to load, since the columns read
        // below would then not exist.
        ASSERT_NO_THROW(t.loadFromString(packet));
        EXPECT_EQ(shownColumn(t, "A"), c.a);
        EXPECT_EQ(shownColumn(t, "B"), c.b);
    }
}

TEST(DataPacket, APacketItCannotReadLeavesTheTableAsItWas)
{
    MemTable t("CdsCompara");
    smallTable(t);
    addRow(t, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "kept"}});
    // Taken while the table is known to be sound; the cut packets below are made from it.
    const std::string good = t.saveToString();
    // A document type is refused even when the entity it declares is harmless and inside the
    // packet, and in the next packet when it points outside. In both cases the error must be the
    // damaged-packet one.
    const std::string doctype =
        "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x \"boom\">]><DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW A=\"&x;\"/></ROWDATA></DATAPACKET>";
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET SYSTEM \"http://example.invalid/x.dtd\">"
                                 "<DATAPACKET Version=\"2.0\"/>";
    // The cut of 3 takes off the final line feed and the last two characters of the closing tag; a
    // cut of 1 would leave a complete document. Further down, "12x" is no integer for an i4 field,
    // "1 0" is not a full group of three numbers, and "1 7 8" names row 7 in a packet that has one
    // row.
    const std::string packets[] = {
        "",
        "not xml at all",
        good.substr(0, good.size() / 2), // cut in the middle
        good.substr(0, good.size() - 3), // cut near the end
        "<?xml version=\"1.0\"?><OTHER/>",
        doctype,
        external,
        "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS/><PARAMS/></METADATA><ROWDATA/></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS>"
        "</METADATA><ROWDATA><ROW N=\"12x\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS>"
        "<PARAMS CHANGE_LOG=\"1 0\"/></METADATA><ROWDATA><ROW N=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS>"
        "<PARAMS CHANGE_LOG=\"1 7 8\"/></METADATA><ROWDATA><ROW RowState=\"8\" N=\"1\"/></ROWDATA></DATAPACKET>",
        // a field name that no row attribute can carry (it could not be saved again)
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\",NOME\" fieldtype=\"string\" WIDTH=\"9\"/>"
        "</FIELDS></METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>",
    };
    // One table serves for all packets, so each refusal must leave it fit for the next.
    // ADD_FAILURE lets the loop go on and names the packet that was read by mistake.
    for (const auto& p : packets) {
        try {
            t.loadFromString(p);
            ADD_FAILURE() << "read: " << p;
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(damagedPrefix, 0), 0u) << e.what();
            EXPECT_EQ(errorKindOf(e), ErrorKind::Other);
        }
        // The field count comes first and is an ASSERT: had a refused packet put its own fields in
        // place, the column read below might no longer exist.
        ASSERT_EQ(t.fieldCount(), 3) << p;
        EXPECT_EQ(t.recordCount(), 1);
        EXPECT_EQ(t.value("CONTACONTABIL"), "kept");
    }

    QTemporaryDir dir;
    const QString truncated = dir.path() + "/COMPARAMESCONTABIL.XML";
    // 150 bytes end within the list of fields, before any row.
    vx::test::writeFile(truncated, QByteArray::fromStdString(good.substr(0, 150)));
    try {
        t.loadFromFile(truncated.toStdString());
        FAIL();
    } catch (const AppError& e) {
        // When the packet came from a file, the message also names its path, followed by the
        // reason in brackets.
        EXPECT_EQ(std::string(e.what()).rfind(damagedPrefix + truncated.toStdString() + " (", 0), 0u) << e.what();
    }
    // A file that does not exist raises the same type of error; its text is not checked here. The
    // table still has its row afterwards.
    EXPECT_THROW(t.loadFromFile((dir.path() + "/missing.xml").toStdString()), AppError);
    EXPECT_EQ(t.value("CONTACONTABIL"), "kept");
}

TEST(DataPacket, APacketCutAnywhereIsRefusedCleanly)
{
    MemTable source("CdsCompara");
    smallTable(source);
    addRow(source, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "111"}, {"NOME_CONPLA", "A\xC3\xA7\xC3\xA3o & <x>"}});
    addRow(source, {{"ENTIDADE", "2"}, {"CONTACONTABIL", "222"}});
    const std::string packet = source.saveToString();
    // The position just after the last ">", which leaves out only the final line feed. The loop
    // stops one short of it, so even the longest cut lacks the ">" of the closing tag.
    const std::size_t complete = packet.rfind('>') + 1;

    MemTable t("CdsCompara");
    smallTable(t);
    addRow(t, {{"CONTACONTABIL", "kept"}});
    // Tries each length from the empty packet up, so the cuts also fall inside tags, references
    // and the two-byte letters. Each step reads the packet from its start, which is why the source
    // is kept to two rows.
    for (std::size_t cut = 0; cut < complete; ++cut) {
        EXPECT_THROW(t.loadFromString(std::string_view(packet).substr(0, cut)), AppError) << "cut at " << cut;
        ASSERT_EQ(t.totalCount(), 1) << "cut at " << cut;
        ASSERT_EQ(t.value("CONTACONTABIL"), "kept");
    }
    // The final line feed is not needed: without it the packet loads, and its two rows take the
    // place of the kept one.
    t.loadFromString(std::string_view(packet).substr(0, complete));
    EXPECT_EQ(shownColumn(t, "CONTACONTABIL"), (Strings{"111", "222"}));
}

// Bytes that are not valid in the packet's encoding (declared, or implied by
// the rest of its text) make it damaged, by both ways of reading rows: read in
// another code page, every name after them would be altered without a word.
TEST(DataPacket, BytesNotValidInTheirEncodingAreRefused)
{
    // The second row always holds a correct UTF-8 "é". With no encoding declared, that is what
    // marks the packet as UTF-8, so a lone E9 in the first row is an error and is not taken for
    // the Windows-1252 "é".
    const auto packet = [](const std::string& declaration, const std::string& name) {
        return declaration
            + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
              "WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW N=\""
            + name
            + "\"/><ROW N=\"Cr\xC3\xA9"
              "ditos\"/></ROWDATA></DATAPACKET>";
    };
    const std::string plain = "<?xml version=\"1.0\" standalone=\"yes\"?>";
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::string cp1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
    struct Case {
        const char* what;
        std::string packet;
        // A piece of the reason that must appear in the message, to tell which encoding the bytes
        // were judged by.
        const char* why;
    };
    // The literals are split after \xE9 because a hex escape takes in all the hex digits that
    // follow, and the "d" of "ditos" is one. The last two cases have no UTF-8 text beside the bad
    // byte, so they are judged as Windows-1252, which assigns no character to 0x81 or 0x9D.
    const Case cases[] = {
        {"stray byte beside UTF-8 text",
         packet(plain,
                "Cr\xE9"
                "ditos"),
         "não é UTF-8 válido"},
        {"stray byte, UTF-8 declared",
         packet(utf8,
                "Cr\xE9"
                "ditos"),
         "não é UTF-8 válido"},
        {"cut sequence at the end of a value", packet(plain, "Cr\xC3"), "não é UTF-8 válido"},
        {"byte without a Windows-1252 character",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" "
         "fieldtype=\"string\" WIDTH=\"9\"/></FIELDS></METADATA><ROWDATA><ROW N=\"A\x81\"/></ROWDATA></DATAPACKET>",
         "Windows-1252"},
        {"same, Windows-1252 declared",
         cp1252
             + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" "
               "fieldtype=\"string\" WIDTH=\"9\"/></FIELDS></METADATA><ROWDATA><ROW "
               "N=\"A\x9D\"/></ROWDATA></DATAPACKET>",
         "Windows-1252"},
    };
    // The first way reads plain rows straight from the bytes, the second sends all of them through
    // the XML parser. Both must refuse the same packets for the same reason.
    for (PacketRows rows : {PacketRows::PlainWhenPossible, PacketRows::ParserOnly}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (rows == PacketRows::PlainWhenPossible ? "" : ", parser only"));
            MemTable t("CdsCompara");
            smallTable(t);
            addRow(t, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "kept"}});
            try {
                t.loadFromString(c.packet, rows);
                ADD_FAILURE() << "read";
            } catch (const AppError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(damagedPrefix, 0), 0u) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            }
            EXPECT_EQ(t.value("CONTACONTABIL"), "kept");
        }
    }

    // Valid in their encodings: read as they are.
    MemTable t("CdsCompara");
    t.loadFromString(packet(plain, "A\xC3\x87\xC3\x83O"));
    EXPECT_EQ(t.value("N"), "A\xC3\x87\xC3\x83O");
    // C7 and C3 are "Ç" and "Ã" in Windows-1252. The table holds UTF-8, so this gives the same
    // text as the UTF-8 packet above.
    t.loadFromString(cp1252
                     + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
                       "WIDTH=\"9\"/></FIELDS></METADATA><ROWDATA><ROW N=\"A\xC7\xC3O\"/></ROWDATA></DATAPACKET>");
    EXPECT_EQ(t.value("N"), "A\xC3\x87\xC3\x83O");
}

// A saved analysis read for a window whose columns are known: its own types
// and widths apply, so a width altered in the file never cuts a value, and a
// value longer than its column is refused instead of being cut.
TEST(DataPacket, KnownColumnsKeepTheTablesOwnDefinition)
{
    const std::vector<FieldDef> layout = {{"ENTIDADE", FieldType::Integer, 0},
                                          {"CONTACONTABIL", FieldType::String, 20},
                                          {"SALDOINICIAL1", FieldType::String, 50}};
    const auto packet = [](const std::string& fields, const std::string& row) {
        return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields
            + "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW " + row + "/></ROWDATA></DATAPACKET>";
    };
    // Each known column claims a width of 1, the entity claims to be text, one name is in lower
    // case, and EXTRA is not in the layout at all.
    const std::string tampered = "<FIELD attrname=\"ENTIDADE\" fieldtype=\"string\" WIDTH=\"1\"/>"
                                 "<FIELD attrname=\"CONTACONTABIL\" fieldtype=\"string\" WIDTH=\"1\"/>"
                                 "<FIELD attrname=\"saldoinicial1\" fieldtype=\"string\" WIDTH=\"1\"/>"
                                 "<FIELD attrname=\"EXTRA\" fieldtype=\"string\" WIDTH=\"2\"/>";
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/COMPARAMESCONTABIL.XML");

    for (PacketRows rows : {PacketRows::PlainWhenPossible, PacketRows::ParserOnly}) {
        SCOPED_TRACE(rows == PacketRows::PlainWhenPossible ? "plain rows" : "parser only");
        vx::test::writeFile(
            path,
            QByteArray::fromStdString(packet(tampered,
                                             "ENTIDADE=\"17\" CONTACONTABIL=\"111110100\" saldoinicial1=\"1234,56\" "
                                             "EXTRA=\"abc\"")));
        MemTable t("CdsCompara");
        t.loadFromFile(path.toStdString(), layout, rows);
        // With the packet's width of 1 this would have been cut to "1".
        EXPECT_EQ(t.value("CONTACONTABIL"), "111110100");
        // The packet spells this column in lower case; it is still matched to the layout's column
        // and found under either spelling. The save below shows that the packet's spelling is the
        // one kept.
        EXPECT_EQ(t.value("SALDOINICIAL1"), "1234,56");
        EXPECT_EQ(t.asInteger(t.field("ENTIDADE")), 17);
        EXPECT_EQ(t.fieldDefs()[std::size_t(t.field("SALDOINICIAL1"))].width, 50);
        EXPECT_EQ(t.fieldDefs()[std::size_t(t.field("ENTIDADE"))].type, FieldType::Integer);
        EXPECT_EQ(t.value("EXTRA"), "ab"); // a column the table does not know keeps the packet's width
        // Saved again, the file carries the table's own widths.
        EXPECT_NE(t.saveToString().find("attrname=\"saldoinicial1\" fieldtype=\"string\" WIDTH=\"50\""),
                  std::string::npos);

        // Refused as damaged, the table left as it was.
        const std::string refused[] = {
            packet(tampered, "CONTACONTABIL=\"123456789012345678901\""), // longer than its column (20)
            packet(tampered, "ENTIDADE=\"1x\""),                         // not an integer for an integer column
        };
        for (const std::string& p : refused) {
            vx::test::writeFile(path, QByteArray::fromStdString(p));
            try {
                t.loadFromFile(path.toStdString(), layout, rows);
                ADD_FAILURE() << "read: " << p;
            } catch (const AppError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(damagedPrefix, 0), 0u) << e.what();
            }
            // Still the value of the last packet accepted, not of the one refused.
            EXPECT_EQ(t.value("SALDOINICIAL1"), "1234,56");
        }
    }
}

// A packet written before some columns of the layout existed: those the
// layout adds later read empty in every row, each after the layout's column
// before it; a missing column the layout does not add later stays missing.
TEST(DataPacket, ColumnsAddedLaterReadEmptyInTheirPlace)
{
    // The second list names the columns that may be missing from an older packet, here in mixed
    // case. ENTIDADE is in the layout but not in that list, so it is not added.
    const PacketLayout layout({{"NATINICIAL1", FieldType::String, 1},
                               {"CONTACONTABIL", FieldType::String, 20},
                               {"SALDOINICIAL1", FieldType::String, 50},
                               {"DEBITO1", FieldType::String, 50},
                               {"SITUACAO", FieldType::String, 2},
                               {"ENTIDADE", FieldType::Integer, 0}},
                              {"NATINICIAL1", "saldoinicial1", "DEBITO1", "SITUACAO"});
    const std::string packet =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CONTACONTABIL\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"SITUACAO\" fieldtype=\"string\" WIDTH=\"2\"/>"
        "<FIELD attrname=\"EXTRA\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW CONTACONTABIL=\"111\" SITUACAO=\"DF\" EXTRA=\"x\"/><ROW CONTACONTABIL=\"222\"/></ROWDATA>"
        "</DATAPACKET>";
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/COMPARAMESCONTABIL.XML");
    vx::test::writeFile(path, QByteArray::fromStdString(packet));

    for (PacketRows rows : {PacketRows::PlainWhenPossible, PacketRows::ParserOnly}) {
        SCOPED_TRACE(rows == PacketRows::PlainWhenPossible ? "plain rows" : "parser only");
        MemTable t("CdsCompara");
        t.loadFromFile(path.toStdString(), layout, rows);
        Strings names;
        for (const FieldDef& def : t.fieldDefs())
            names.push_back(def.name);
        // NATINICIAL1 has no column before it in the layout and goes first. SALDOINICIAL1 follows
        // CONTACONTABIL, and DEBITO1 follows SALDOINICIAL1, itself just added. SITUACAO is listed
        // too but the packet has it, so it is not added twice. EXTRA, unknown to the layout, stays
        // after them.
        EXPECT_EQ(names, (Strings{"NATINICIAL1", "CONTACONTABIL", "SALDOINICIAL1", "DEBITO1", "SITUACAO", "EXTRA"}));
        EXPECT_EQ(t.fieldDefs()[2].width, 50);
        ASSERT_EQ(t.recordCount(), 2);
        EXPECT_EQ(shownColumn(t, "CONTACONTABIL"), (Strings{"111", "222"}));
        EXPECT_EQ(shownColumn(t, "SITUACAO"), (Strings{"DF", ""}));
        EXPECT_EQ(shownColumn(t, "EXTRA"), (Strings{"x", ""}));
        for (const char* added : {"NATINICIAL1", "SALDOINICIAL1", "DEBITO1"})
            EXPECT_EQ(shownColumn(t, added), (Strings{"", ""})) << added;
        // The added columns take values and travel with the table.
        t.first();
        // The row has to be opened with edit() before setValue and closed with post() for the
        // change to be kept.
        t.edit();
        t.setValue("DEBITO1", "10.00");
        t.post();
        MemTable back("CdsCompara");
        // Loaded without the layout, so the added columns must come from the packet itself.
        back.loadFromString(t.saveToString(), rows);
        EXPECT_EQ(shownColumn(back, "DEBITO1"), (Strings{"10.00", ""}));
    }
}

TEST(DataPacket, NamedValuesTravelAsParamsAttributesAndOnlyThere)
{
    MemTable plain("CdsCompara");
    smallTable(plain);
    addRow(plain, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "111110100"}});
    const std::string withoutParams = plain.saveToString();

    MemTable t("CdsCompara");
    smallTable(t);
    addRow(t, {{"ENTIDADE", "1"}, {"CONTACONTABIL", "111110100"}});
    t.setParam("ARQUIVO1_NOME", "Março & \"aceito\" <1>.xml");
    t.setParam("SALVO_EM", "2026-12-18T14:05:00-03:00");
    // It stays ahead of SALVO_EM, since setting a name again does not move it to the end.
    t.setParam("ARQUIVO1_NOME", "Março & \"aceito\" <2>.xml"); // set again: replaced in its place
    const std::string packet = t.saveToString();

    // The packet is the one without named values but for PARAMS' attributes,
    // so a reader that knows nothing of them reads the same table.
    const std::string params = "<PARAMS ARQUIVO1_NOME=\"Março &amp; &quot;aceito&quot; &lt;2&gt;.xml\" "
                               "SALVO_EM=\"2026-12-18T14:05:00-03:00\"/>";
    std::string expected = withoutParams;
    // 9 is the length of "<PARAMS/>". The rest of the expected text is the packet of an equal
    // table saved without named values.
    expected.replace(expected.find("<PARAMS/>"), 9, params);
    EXPECT_EQ(packet, expected);

    for (PacketRows rows : {PacketRows::PlainWhenPossible, PacketRows::ParserOnly}) {
        MemTable back("CdsCompara");
        back.loadFromString(packet, rows);
        EXPECT_EQ(back.params(), t.params());
        EXPECT_EQ(back.param("ARQUIVO1_NOME"), "Março & \"aceito\" <2>.xml");
        // A name that was never set answers with empty text, not with an error.
        EXPECT_EQ(back.param("ARQUIVO2_NOME"), "");
        EXPECT_EQ(back.valueAt(0, back.field("CONTACONTABIL")), "111110100");
        EXPECT_EQ(back.saveToString(), packet);

        // A packet without them (saved by an older version) loads with none,
        // and a log of changes is never taken for one.
        back.loadFromString(withoutParams, rows);
        // The table still held the named values of the load before, so this also shows that a load
        // clears them.
        EXPECT_TRUE(back.params().empty());
    }
    MemTable logged("T");
    logged.loadFromString("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
                          "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4\" LCID=\"1046\"/></METADATA><ROWDATA>"
                          "<ROW RowState=\"4\" N=\"1\"/></ROWDATA></DATAPACKET>");
    // CHANGE_LOG sits among the same attributes as LCID but is used up as the log of changes; only
    // the other one is left as a named value.
    EXPECT_EQ(logged.params(), PacketParams({{"LCID", "1046"}}));

    // A new table starts without them.
    t.createDataSet();
    EXPECT_TRUE(t.params().empty());
}

// Setting a value does not check it; the refusal comes when the table is saved. A sound file is
// written first so that there is something to lose: if the check came after the file was opened,
// its bytes would differ.
TEST(DataPacket, ANamedValueXmlCannotCarryIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/ANALISE.XML").toStdString();
    // CHANGE_LOG is a proper XML name but is taken, since a reader would treat the value as
    // changes to the rows.
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"CHANGE_LOG", "1 0 4"},   // the packet's own log of changes
        {"1ARQUIVO", "x"},         // not an XML name
        {"ARQUIVO1_NOME", "a\x01"}, // a control character
        {"ARQUIVO1_NOME", "a\xFF"}, // not UTF-8
    };
    for (const auto& c : cases) {
        MemTable t("CdsCompara");
        smallTable(t);
        addRow(t, {{"CONTACONTABIL", "1"}});
        t.saveToFile(path);
        const QByteArray before = vx::test::readFile(QString::fromStdString(path));
        t.setParam(c.name, c.value);
        EXPECT_THROW(t.saveToFile(path), AppError) << c.name;
        EXPECT_EQ(vx::test::readFile(QString::fromStdString(path)), before) << c.name;
    }
}

// Reading a large packet tells how many rows it read now and then; a report
// that raises (the user stopped the reading) stops it, the table as it was.
TEST(DataPacket, ReadingReportsItsRowsAndStopsWhenAReportRaises)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/COMPARAMESCONTABIL.XML").toStdString();
    MemTable t("CdsCompara");
    smallTable(t);
    for (int i = 0; i < 10000; ++i)
        addRow(t, {{"ENTIDADE", "1"}, {"CONTACONTABIL", std::to_string(i)}});
    t.saveToFile(path);
    const PacketLayout layout(t.fieldDefs());

    std::vector<long long> reports;
    MemTable whole("CdsCompara");
    whole.loadFromFile(path, layout, PacketRows::PlainWhenPossible, [&](long long rows) { reports.push_back(rows); });
    EXPECT_EQ(whole.recordCount(), 10000);
    // The first report comes before any row and the next ones after each 4096 rows. The one after
    // 8192 would be at 12288, beyond the 10000 rows, and the end of the reading is not reported.
    EXPECT_EQ(reports, (std::vector<long long>{0, 4096, 8192}));

    MemTable stopped("CdsCompara");
    smallTable(stopped);
    addRow(stopped, {{"ENTIDADE", "7"}, {"CONTACONTABIL", "antes"}});
    // The error must come out as it was raised, not turned into the damaged-packet error, so that
    // a caller can tell a stop from a bad file.
    EXPECT_THROW(stopped.loadFromFile(path, layout, PacketRows::PlainWhenPossible,
                                      [](long long rows) {
                                          // Lets the report of 0 pass, so the reading stops with
                                          // 4096 rows already read. None of them may reach the
                                          // table, which still has its own single row.
                                          if (rows > 0)
                                              throw OperationCancelled();
                                      }),
                 OperationCancelled);
    ASSERT_EQ(stopped.recordCount(), 1);
    EXPECT_EQ(stopped.value("CONTACONTABIL"), "antes");
}
