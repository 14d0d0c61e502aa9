// The streaming walk: which elements are text elements, what each event
// carries, subtrees built in memory, stopping, and errors further in the file.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/XmlDocument.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace vx;
using vx::test::TempXml;

namespace {

// A copy of one event, so that it can be examined after the walk has ended.
struct Seen {
    std::string name, parent, text;
    bool textElement;
    int depth;
    bool inMemory;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Records the events in the order they arrive. Left at its defaults it streams the whole file;
// subtreeParent and expandRoot switch parts of it to the in-memory path, so that both paths can be
// held to the same expectations.
class Recorder : public XmlWalkVisitor {
public:
    std::string subtreeParent; // expand children of this element
    bool expandRoot = false;   // expand the document element itself
    std::string stopAt;        // stop when this element is met
    std::vector<Seen> seen;
    // The tests only count these pointers; none is followed after the walk.
    std::vector<const XmlNode*> subtrees;
    std::vector<std::unique_ptr<XmlNode>> kept;

    bool wantsSubtree(std::string_view, std::string_view parent, int depth) override
    {
        // The document element is reported with an empty parent name. Without the test for an
        // empty subtreeParent, the default setting would match it and build the whole file in
        // memory.
        return (expandRoot && depth == 0) || (!subtreeParent.empty() && parent == subtreeParent);
    }
    Action subtree(const XmlNode& node) override
    {
        subtrees.push_back(&node);
        return Action::Continue;
    }
    Action element(const XmlElementEvent& e) override
    {
        // The attributes start out empty and stay so when the event carries no list.
        Seen s{std::string(e.name),
               std::string(e.parentName),
               std::string(e.text),
               e.isTextElement,
               e.depth,
               e.node != nullptr,
               {}};
        if (e.attributes)
            for (const auto& a : *e.attributes)
                s.attributes.emplace_back(a.name, a.value);
        seen.push_back(s);
        // The element is recorded before the stop is asked for, so it is the last entry in seen.
        // An empty stopAt matches no element.
        return e.name == stopAt ? Action::Stop : Action::Continue;
    }
    // Returns the first element of that name; later ones with the same name are not reached.
    const Seen& find(const std::string& name) const
    {
        for (const auto& s : seen)
            if (s.name == name)
                return s;
        // A static object gives the function something to return by reference after it has
        // reported the failure, so the caller can carry on with its other checks.
        static Seen none;
        ADD_FAILURE() << "element not seen: " << name;
        return none;
    }
};

// Every kind of content an element may have, and whether it is a text element.
const char* const kKinds = R"(<raiz>
  <texto>valor</texto>
  <vazio/>
  <abre_fecha></abre_fecha>
  <brancos>   </brancos>
  <brancos_em_volta>  valor  </brancos_em_volta>
  <cdata><![CDATA[valor]]></cdata>
  <comentario>valor<!-- nota --></comentario>
  <so_comentario><!-- nota --></so_comentario>
  <instrucao><?pi dados?></instrucao>
  <misto>antes<filho>x</filho>depois</misto>
  <entidades>a &amp; b &lt; c</entidades>
</raiz>)";

} // namespace

TEST(XmlWalk, TextElementOrContainer)
{
    TempXml tmp;
    XmlDocument doc;
    doc.loadFromFile(tmp.write(kKinds));
    // An element counts as a text element when its content is nothing but text that is not all
    // blanks. A child element, a comment or an instruction beside the text makes it a container,
    // and a container's text is reported as empty: "comentario" yields "" and not "valor". Blanks
    // around a value are kept.
    const std::map<std::string, std::pair<bool, std::string>> expected = {
        {"raiz", {false, ""}},
        {"texto", {true, "valor"}},
        {"vazio", {false, ""}},
        {"abre_fecha", {false, ""}},
        {"brancos", {false, ""}},
        {"brancos_em_volta", {true, "  valor  "}},
        {"cdata", {true, "valor"}}, // a CDATA section is text
        {"comentario", {false, ""}},
        {"so_comentario", {false, ""}},
        {"instrucao", {false, ""}},
        {"misto", {false, ""}},
        {"filho", {true, "x"}},
        {"entidades", {true, "a & b < c"}},
    };
    // An empty parent leaves every element streamed. With "raiz" each of its children is built in
    // memory, while "raiz" itself is still streamed.
    for (const std::string parent : {"", "raiz"}) {
        // Streamed, and built in memory as the children of "raiz".
        Recorder r;
        r.subtreeParent = parent;
        doc.walk(r);
        // The count is checked first, so that an element reported twice is noticed; find would
        // return just the first one.
        ASSERT_EQ(r.seen.size(), expected.size()) << "subtree parent '" << parent << "'";
        for (const auto& [name, want] : expected) {
            const Seen& s = r.find(name);
            EXPECT_EQ(s.textElement, want.first) << name << " / '" << parent << "'";
            EXPECT_EQ(s.text, want.second) << name << " / '" << parent << "'";
        }
    }
}

TEST(XmlWalk, EventsCarryNamesParentsDepthAndAttributesInOrder)
{
    TempXml tmp;
    XmlDocument doc;
    doc.loadFromFile(tmp.write(R"(<?xml version="1.0"?>
<a:Raiz xmlns:a="urn:a" xmlns:gen="urn:g">
  <gen:Descritor><gen:AnoExercicio>2024</gen:AnoExercicio></gen:Descritor>
  <Registro z="1" a:b="2" m="3"><Valor k="v">7</Valor></Registro>
</a:Raiz>)"));
    Recorder r;
    doc.walk(r);
    // In document order these are Raiz, gen:Descritor, gen:AnoExercicio, Registro and Valor, which
    // is what the indexes below refer to.
    ASSERT_EQ(r.seen.size(), 5u);
    // Elements of the document element's namespace are named without a
    // prefix, whatever prefix the file bound it to.
    EXPECT_EQ(r.seen[0].name, "Raiz");
    EXPECT_EQ(r.seen[0].parent, "");
    EXPECT_EQ(r.seen[0].depth, 0);
    EXPECT_EQ(r.seen[2].name, "gen:AnoExercicio");
    EXPECT_EQ(r.seen[2].parent, "gen:Descritor");
    EXPECT_EQ(r.seen[2].depth, 2);
    EXPECT_EQ(r.seen[3].parent, "Raiz");
    // Attributes come in file order, not sorted. Unlike the elements, an attribute in the document
    // element's namespace keeps its prefix: "a:b" stays "a:b".
    const std::vector<std::pair<std::string, std::string>> attrs = {{"z", "1"}, {"a:b", "2"}, {"m", "3"}};
    EXPECT_EQ(r.seen[3].attributes, attrs);
    EXPECT_EQ(r.seen[4].attributes, (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));
    EXPECT_TRUE(r.seen[4].textElement);
    EXPECT_EQ(r.seen[0].attributes.size(), 2u); // namespace declarations are attributes too
}

TEST(XmlWalk, Latin1TextComesOutAsUtf8)
{
    TempXml tmp;
    XmlDocument doc;
    // The literal is split after \xE1 because the letters "be" that follow are hexadecimal digits
    // and would be read as part of the escape.
    doc.loadFromFile(
        tmp.write(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r n=\"S\xE3o\">Contas Cont\xE1"
                             "beis</r>")));
    // The conversion has to give the same result whether the element is streamed or read from a
    // tree.
    for (const bool inMemory : {false, true}) {
        Recorder r;
        r.expandRoot = inMemory;
        doc.walk(r);
        // Shows that the run really took the intended path; otherwise both rounds could be testing
        // the same one.
        EXPECT_EQ(r.seen.at(0).inMemory, inMemory);
        ASSERT_EQ(r.seen.size(), 1u);
        EXPECT_EQ(r.seen[0].text,
                  "Contas Cont\xC3\xA1"
                  "beis");
        // Attribute values are converted as well as text: the single byte E3 becomes the pair C3
        // A3.
        EXPECT_EQ(r.seen[0].attributes[0].second, "S\xC3\xA3o");
    }
}

TEST(XmlWalk, SubtreeIsBuiltOnceAndWalkedFromMemory)
{
    TempXml tmp;
    XmlDocument doc;
    doc.loadFromFile(tmp.write(R"(<r><MovimentoMensal>
    <Conta tipo="x">
      <ContaContabil>111110100</ContaContabil>
      <!-- nota -->
      <Id><gen:UO xmlns:gen="urn:g">01</gen:UO></Id>
      <Vazio/>
    </Conta>
    <Solto>texto</Solto>
  </MovimentoMensal><Depois>1</Depois></r>)"));
    Recorder r;
    // Conta and Solto are each built as a tree of their own. MovimentoMensal is streamed, and so
    // is Depois, which shows that the reader is left just after the last subtree.
    r.subtreeParent = "MovimentoMensal";
    doc.walk(r);
    ASSERT_EQ(r.subtrees.size(), 2u); // "Conta" and "Solto"
    std::vector<std::string> order;
    // A star marks an element delivered from memory, so one list checks both the order and the
    // path taken.
    for (const auto& s : r.seen)
        order.push_back(s.name + (s.inMemory ? "*" : ""));
    EXPECT_EQ(order,
              (std::vector<std::string>{"r", "MovimentoMensal", "Conta*", "ContaContabil*", "Id*", "gen:UO*", "Vazio*",
                                        "Solto*", "Depois"}));
    EXPECT_EQ(r.find("Id").parent, "Conta");
    // The top of a subtree still reports the parent it has in the file, although that parent is
    // not in the tree.
    EXPECT_EQ(r.find("Conta").parent, "MovimentoMensal");
    // Depth is counted from the document element and not from the top of the subtree: r 0,
    // MovimentoMensal 1, Conta 2, Id 3, gen:UO 4.
    EXPECT_EQ(r.find("gen:UO").depth, 4);
    EXPECT_EQ(r.find("Depois").parent, "r");
}

TEST(XmlWalk, SubtreeNodesKeepTreeShape)
{
    TempXml tmp;
    XmlDocument doc;
    doc.loadFromFile(tmp.write("<r><c a=\"1\">\n  <x>1</x>\n  <!--n--><![CDATA[d]]>\n  <y/>\n</c></r>"));
    // Writes the subtree out as a single string of type number, name and text for each child, so
    // that one comparison covers kind, order and content.
    struct Shape : XmlWalkVisitor {
        std::string dump;
        bool wantsSubtree(std::string_view name, std::string_view, int) override { return name == "c"; }
        Action subtree(const XmlNode& n) override
        {
            dump = n.name + "[" + n.attributes.at(0).name + "=" + n.attributes.at(0).value + "]";
            for (const auto& k : n.children) {
                // Each child must point back to the very node passed to the visitor, not to a copy
                // of it.
                EXPECT_EQ(k->parent, &n);
                // The type is printed as the number behind its enumerator, so reordering that
                // enumeration changes the expected string. The blank put before each entry joins
                // the two that end the text node, hence the three blanks before 0:y.
                dump += " " + std::to_string(static_cast<int>(k->type)) + ":" + k->name + k->text;
            }
            return Action::Continue;
        }
        Action element(const XmlElementEvent&) override { return Action::Continue; }
    } v;
    doc.walk(v);
    // Element x, comment, the CDATA section as text (with the blanks that
    // follow it), element y; the whitespace between elements is not part of
    // the tree.
    EXPECT_EQ(v.dump, "c[a=1] 0:x 3:n 1:d\n   0:y");
}

TEST(XmlWalk, StopEndsTheWalkEverywhere)
{
    TempXml tmp;
    XmlDocument doc;
    doc.loadFromFile(tmp.write("<r><m><a><b>1</b><c>2</c></a><a><b>3</b></a></m><z/></r>"));
    // With "m" the stop comes from inside a tree in memory and has to end the surrounding streamed
    // walk too, not just that tree.
    for (const std::string parent : {"", "m"}) {
        Recorder r;
        r.subtreeParent = parent;
        r.stopAt = "b";
        doc.walk(r);
        EXPECT_EQ(r.seen.back().name, "b") << parent;
        // The four are r, m, the first a and its b. Neither c, the second a nor z may follow.
        EXPECT_EQ(r.seen.size(), 4u) << parent;
    }
}

TEST(XmlWalk, ErrorFurtherInTheFileIsRaisedWithLine)
{
    TempXml tmp;
    XmlDocument doc;
    // Loading reads only up to the document element; the walk meets the error.
    doc.loadFromFile(tmp.write("<r>\n<a>1</a>\n<b>2</c>\n</r>\n"));
    Recorder r;
    try {
        doc.walk(r);
        FAIL() << "expected an error";
    } catch (const AppError& e) {
        // The message must give the line of the mismatched end tag, counted from 1, and quote that
        // line of the file.
        EXPECT_NE(std::string(e.what()).find("Linha 3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("<b>2</c>"), std::string::npos) << e.what();
    }
    // A document that has loaded nothing has to refuse a walk with an error, instead of reporting
    // no elements.
    XmlDocument inactive;
    EXPECT_THROW(inactive.walk(r), AppError);
}

// A document long enough for the walk to report its progress several times.
static QByteArray manyElements()
{
    QByteArray body = "<r>";
    for (int i = 0; i < 40000; ++i)
        body += "<a>" + QByteArray::number(i) + "</a>\n";
    return body + "</r>";
}

TEST(XmlWalk, ProgressReachesTheFileSize)
{
    TempXml tmp;
    const QByteArray body = manyElements();
    XmlDocument doc;
    doc.loadFromFile(tmp.write(body));
    Recorder r;
    std::vector<long long> reports;
    doc.walk(r, [&](long long done, long long total) {
        EXPECT_EQ(total, body.size());
        reports.push_back(done);
    });
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), body.size());
}

// A progress report that raises (the user stopped the step) ends the walk
// there with that error, at the first report as at a later one.
TEST(XmlWalk, ProgressThatRaisesEndsTheWalkWithItsError)
{
    TempXml tmp;
    const QByteArray body = manyElements();
    XmlDocument doc;
    doc.loadFromFile(tmp.write(body));
    for (const int raiseAt : {1, 2}) {
        SCOPED_TRACE(raiseAt);
        Recorder r;
        int reports = 0;
        EXPECT_THROW(doc.walk(r,
                              [&](long long, long long) {
                                  if (++reports == raiseAt)
                                      throw OperationCancelled();
                              }),
                     OperationCancelled);
        EXPECT_EQ(reports, raiseAt);
    }
}

// An error raised by the visitor (a value that is not a number, say) leaves the
// walk as it is, whether streamed or from a subtree.
TEST(XmlWalk, VisitorErrorsKeepTheirKind)
{
    TempXml tmp;
    XmlDocument doc;
    doc.loadFromFile(tmp.write("<r><m><a><e>x1</e></a></m><z/></r>"));
    // Fails at element e, which is met directly from the file when expand is off and inside the
    // tree of a when it is on.
    struct Throwing : XmlWalkVisitor {
        bool expand = false;
        int seen = 0;
        bool wantsSubtree(std::string_view name, std::string_view, int) override { return expand && name == "a"; }
        Action element(const XmlElementEvent& e) override
        {
            // Counted before the throw, so the failing element is included: r, m, a and e make 4,
            // and z is not reached.
            ++seen;
            if (e.name == "e")
                throw ConversionError("'x1' não é um número inteiro válido");
            return Action::Continue;
        }
    };
    for (const bool expand : {false, true}) {
        Throwing v;
        v.expand = expand;
        try {
            doc.walk(v);
            ADD_FAILURE() << "expected the visitor's error";
        } catch (const AppError& e) {
            // Caught through the base class and told apart by kind, so an error rewrapped as
            // another kind on its way out of the walk would be noticed.
            EXPECT_EQ(e.kind(), ErrorKind::Conversion);
        }
        EXPECT_EQ(v.seen, 4) << expand; // nothing after the failing element
    }
}
