// How one current-account record becomes a row: the identity text and the
// element names built blank by blank, codes normalised, attributes, the
// keep-entity flag, and identities cut to 200 characters.
#include "current/CorrenteRecordBuffer.h"
#include "current/CurrentTestBase.h"
#include "xml/TextRules.h"
#include <QDir>

using namespace vx;
using namespace vx::test;

namespace {

// Small documents built by currentXml are loaded and walked by read, which stops before the merge,
// so the rows left in CdsArq1 can be compared column by column, blanks included. The bad-code test
// goes through insert instead, because it has to show that the error reaches the caller and that
// nothing was merged. A window carries its keep-entity flag and the last entity and account from
// one read to the next. Tests with unrelated cases therefore make a new Window for each, while the
// keep-entity test shares one on purpose.
class CorrenteReadingTest : public CurrentTestBase {};

std::string blanks(int n)
{
    return std::string(size_t(n), ' ');
}

TEST_F(CorrenteReadingTest, WorkedExampleCharacterByCharacter)
{
    Window w(sources());
    read(w,
         xmlFile("r.xml",
                 currentXml("<R><ContaContabil>111</ContaContabil><Entidade>2</Entidade>"
                            "<B><gen:Orgao>7</gen:Orgao></B><SaldoInicial>10,00</SaldoInicial></R>")));
    ASSERT_EQ(w.CdsArq1.size(), 1u);
    const std::string corrente(fieldOf(w.CdsArq1[0], "CORRENTE"));
    const std::string campos(fieldOf(w.CdsArq1[0], "CAMPOS"));
    // 6 + 1 + 6 + 2 + 6 = 21 characters. ContaContabil and SaldoInicial leave no text here, as
    // they go to columns of their own, while Entidade goes both here and to ENTIDADE. B holds only
    // another element, so its name is missing from CAMPOS, where the sum is 3 + 8 + 3 + 9 + 2 =
    // 25.
    EXPECT_EQ(corrente, blanks(6) + "2" + blanks(6) + "07" + blanks(6));
    EXPECT_EQ(corrente.size(), 21u);
    EXPECT_EQ(campos, blanks(3) + "Entidade" + blanks(3) + "gen:Orgao" + blanks(2));
    EXPECT_EQ(campos.size(), 25u);
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "TAG"), "R");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "CONTA"), "111");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "ENTIDADE"), "2");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "MES"), "1");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "SALDOINICIAL"), "10,00");
    EXPECT_EQ(fieldOf(w.CdsArq1[0], "SALDOFINAL"), "");
}

TEST_F(CorrenteReadingTest, AttributesAreAppendedToTheIdentity)
{
    Window w(sources());
    read(w, xmlFile("a.xml", currentXml("<R a=\"1\"><V k=\"v\" m=\"\">t</V></R>")));
    ASSERT_EQ(w.CdsArq1.size(), 1u);
    // The record's own attributes stand before the text of its children, but V's attributes stand
    // after V's text. An empty value is still written, and CAMPOS takes no attributes at all.
    EXPECT_EQ(std::string(fieldOf(w.CdsArq1[0], "CORRENTE")), "   [a = \"1\"] t  [k = \"v\"] [m = \"\"]  ");
    EXPECT_EQ(std::string(fieldOf(w.CdsArq1[0], "CAMPOS")), "  V ");
}

TEST_F(CorrenteReadingTest, AttributeTextIsTheValueTheFileMeans)
{
    // References in an attribute value enter the identity as the characters they stand for.
    const struct {
        // References are resolved once only: an escaped ampersand followed by #38; comes out as
        // the text of a reference, not as a bare ampersand. A line feed written as a reference
        // stays a line feed and is not turned into a blank.
        const char* written;
        const char* value;
    } cases[] = {
        {"a&amp;b", "a&b"}, {"&#38;", "&"}, {"&amp;#38;", "&#38;"}, {"&lt;&quot;&gt;", "<\">"}, {"x&#10;y", "x\ny"}};
    for (const auto& c : cases) {
        Window w(sources());
        read(w, xmlFile("e.xml", currentXml(QByteArray("<R k=\"") + c.written + "\"><V>t</V></R>")));
        ASSERT_EQ(w.CdsArq1.size(), 1u) << c.written;
        EXPECT_EQ(std::string(fieldOf(w.CdsArq1[0], "CORRENTE")), std::string("   [k = \"") + c.value + "\"] t   ")
            << c.written;
    }
}

TEST_F(CorrenteReadingTest, NamespaceDeclarationsKeepTheirWrittenPlaceAmongAttributes)
{
    const struct {
        // The second record has a line break between attributes, blanks around an equals sign,
        // single quotes, and values holding the characters that would end a tag. None of these may
        // end the tag early or change the layout, and the inner double quote is written unescaped.
        const char* record;
        const char* identity;
    } cases[] = {
        {"<R a=\"1\" xmlns:p=\"urn:p\" b=\"2\"><V>t</V></R>", "   [a = \"1\"] [xmlns:p = \"urn:p\"] [b = \"2\"] t   "},
        {"<R a=\"x>y\"\n  b = 'q\"/>' xmlns=\"urn:d\"/>", "   [a = \"x>y\"] [b = \"q\"/>\"] [xmlns = \"urn:d\"]"},
    };
    for (const auto& c : cases) {
        Window w(sources());
        read(w, xmlFile("n.xml", currentXml(c.record)));
        ASSERT_EQ(w.CdsArq1.size(), 1u) << c.record;
        EXPECT_EQ(std::string(fieldOf(w.CdsArq1[0], "CORRENTE")), c.identity) << c.record;
    }
}

TEST_F(CorrenteReadingTest, CodesAreWrittenWithAtLeastTwoDigits)
{
    const struct {
        // The text is read as a number and written again, so 007 loses its zeros and is padded
        // back to 07. The minus sign does not count as a digit: -7 gives -07.
        const char* text;
        const char* code;
    } cases[] = {{"7", "07"}, {"07", "07"}, {"007", "07"}, {" 7 ", "07"}, {"-7", "-07"}, {"123", "123"}, {"0", "00"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextRules::twoDigitCode(c.text, "gen:UO"), c.code) << c.text;
    // Trailing letters, empty text, a decimal point and a number past the 32-bit range are refused
    // rather than cut or passed through.
    for (const char* bad : {"7a", "", "1.5", "99999999999"})
        EXPECT_THROW(TextRules::twoDigitCode(bad, "gen:UO"), ConversionError) << bad;

    // In a file: the prefix "gen" in any case is normalised, another prefix is not.
    Window w(sources());
    read(w, xmlFile("c.xml", currentXml("<R><GEN:UO> 007 </GEN:UO><x:UO>7</x:UO></R>")));
    // currentXml binds GEN to another namespace than gen, so it is the written prefix that
    // decides, not the namespace. The x:UO value stays a single 7.
    EXPECT_EQ(std::string(fieldOf(w.CdsArq1[0], "CORRENTE")), "   07    7   ");
}

TEST_F(CorrenteReadingTest, CodeThatIsNotANumberEndsTheReading)
{
    Window w(sources());
    // The first record is good, so the empty comparison checked below shows that a file is merged
    // whole or not at all.
    const QString path =
        xmlFile("bad.xml", currentXml("<R><ContaContabil>1</ContaContabil></R><R><gen:UE>A1</gen:UE></R>"));
    try {
        insert(w, path);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("A1"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_EQ(w.CdsCompara.recordCount(), 0);
}

TEST_F(CorrenteReadingTest, KeepEntityFlagCarriesEntityAndAccountOver)
{
    const QByteArray withEntity = "<R><EntidadeCTB>5</EntidadeCTB><ContaContabil>111</ContaContabil><Id>a</Id></R>";
    const QByteArray without = "<R><Id>b</Id></R>";
    QDir().mkpath(dir.path() + "/CONTA-CONTABIL");
    QDir().mkpath(dir.path() + "/outros");
    const QString keep1 = xmlFile("CONTA-CONTABIL/um.xml", currentXml(withEntity + without));
    const QString keep2 = xmlFile("CONTA-CONTABIL/dois.xml", currentXml(without));
    const QString plain = xmlFile("outros/conta-contabil.xml", currentXml(without + without));

    struct Step {
        QString path;
        std::vector<std::pair<std::string, std::string>> entityAndAccount; // per row
        int flagAfter;
    };
    const Step steps[] = {
        {keep1, {{"5", "111"}, {"5", "111"}}, 1},
        {keep2, {{"5", "111"}}, 1},           // from the last record of the file before
        {plain, {{"5", "111"}, {"", ""}}, 0}, // the first record still follows the flag before
    };
    // One window serves all three steps, and their order matters: the second file has no entity of
    // its own and gets 5 and 111 only because the first was read before it. In the last step the
    // flag drops to 0 after the first record, so the second record comes out empty.
    Window w(sources());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.path.toStdString());
        read(w, s.path);
        std::vector<std::pair<std::string, std::string>> got;
        for (const CurrentRecord& row : w.CdsArq1)
            got.emplace_back(std::string(row.entidade()), std::string(row.conta()));
        EXPECT_EQ(got, s.entityAndAccount);
        EXPECT_EQ(w.keepEntity, s.flagAfter);
    }
}

TEST_F(CorrenteReadingTest, RecordsAreChildrenOfTheSixParentsThatAreNotTextElements)
{
    Window w(sources());
    read(w,
         xmlFile("p.xml",
                 currentXml("<Solto>1</Solto><R><Id>m</Id></R>")
                     .replace("</DetalheMovimentoMensal>",
                              "<ContasCorrentes><R><Id>c</Id></R></ContasCorrentes>"
                              "<ListaCadastros><R><Id>l</Id></R></ListaCadastros>"
                              "<PPAInicial><R><Id>p</Id></R></PPAInicial>"
                              "<LDOInicial><R><Id>d</Id></R></LDOInicial>"
                              "<loainicial><R><Id>o</Id></R></loainicial>"
                              "<Outro><R><Id>x</Id></R></Outro></DetalheMovimentoMensal>")));
    // One row each from MovimentoMensal, ContasCorrentes, ListaCadastros, PPAInicial, LDOInicial
    // and the lower-case loainicial. Solto is a bare text element and Outro is not an accepted
    // parent, so neither adds a row.
    EXPECT_EQ(w.CdsArq1.size(), 6u);
}

} // namespace
