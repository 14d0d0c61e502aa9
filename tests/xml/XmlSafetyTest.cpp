// Hostile files: external entities and DTDs must not be read, entity
// expansion must stay bounded, both when walking and when validating.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <QFile>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>

using namespace vx;
using vx::test::TempXml;

namespace {

// Gathers what a walk delivers into one string, so a test can search it for leaked text or check
// its size. With expand off the events are streamed; with it on the same document goes through the
// in-memory tree, so each test runs both paths.
class AllText : public XmlWalkVisitor {
public:
    bool expand = false;
    std::string all;
    // Depth 0 is the document element, so saying yes there asks for the whole document as one
    // tree.
    bool wantsSubtree(std::string_view, std::string_view, int depth) override { return expand && depth == 0; }
    Action element(const XmlElementEvent& e) override
    {
        all += std::string(e.name) + "=" + std::string(e.text) + ";";
        // A node is present only for elements built in memory. Collecting the subtree at each of
        // them repeats nested text, which does no harm to a search.
        if (e.node)
            collect(*e.node);
        // The attribute list is a pointer and may be null, so it is tested before use.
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
    // The tests search for the first word of this content. The file sits in the same folder as the
    // documents, which is what makes the relative reference to segredo.txt resolvable.
    return tmp.write("SEGREDO-NAO-PODE-APARECER", QStringLiteral("segredo.txt"));
}

// Counts what libxml2 allocates while it lasts, and refuses whatever goes
// beyond `budget` bytes: a parser that set out to expand an entity bomb runs
// out of memory at once (and says so) instead of running on for hours.
class LibxmlAllocationBudget {
public:
    explicit LibxmlAllocationBudget(size_t budget)
    {
        xmlGcMemGet(&free_, &malloc_, &mallocAtomic_, &realloc_, &strdup_);
        s_budget = budget;
        s_used = 0;
        s_exceeded = false;
        xmlGcMemSetup(std::free, counted, counted, countedRealloc, countedStrdup);
    }
    ~LibxmlAllocationBudget() { xmlGcMemSetup(free_, malloc_, mallocAtomic_, realloc_, strdup_); }
    LibxmlAllocationBudget(const LibxmlAllocationBudget&) = delete;
    LibxmlAllocationBudget& operator=(const LibxmlAllocationBudget&) = delete;

    size_t used() const { return s_used; }
    bool exceeded() const { return s_exceeded; }

private:
    static bool take(size_t bytes)
    {
        if (s_used.fetch_add(bytes) + bytes <= s_budget)
            return true;
        s_exceeded = true;
        return false;
    }
    static void* counted(size_t bytes) { return take(bytes) ? std::malloc(bytes) : nullptr; }
    static void* countedRealloc(void* p, size_t bytes) { return take(bytes) ? std::realloc(p, bytes) : nullptr; }
    static char* countedStrdup(const char* text)
    {
        const size_t bytes = std::strlen(text) + 1;
        auto* copy = static_cast<char*>(counted(bytes));
        if (copy)
            std::memcpy(copy, text, bytes);
        return copy;
    }

    static inline std::atomic<size_t> s_budget{0};
    static inline std::atomic<size_t> s_used{0};
    static inline std::atomic<bool> s_exceeded{false};
    xmlFreeFunc free_ = nullptr;
    xmlMallocFunc malloc_ = nullptr;
    xmlMallocFunc mallocAtomic_ = nullptr;
    xmlReallocFunc realloc_ = nullptr;
    xmlStrdupFunc strdup_ = nullptr;
};

// Builds a small file whose full expansion would be huge: each level refers ten times to the one
// below, so l12 stands for 10^12 copies of l0.
QByteArray billionLaughs()
{
    QByteArray dtd = "<!DOCTYPE r [\n<!ENTITY l0 \"hahahahahahahahahaha\">\n";
    for (int i = 1; i <= 12; ++i) {
        // For i = 1 this writes l1 as ten times "&l0;", for i = 2 l2 as ten times "&l1;", and so
        // on.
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
    // Four ways to name an outside file: a general entity with an absolute URL, one with a
    // relative name, a parameter entity used inside the DTD itself, and an external DTD subset.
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
            // Refusing the file and walking it without the entity's content are both accepted.
            // Only the secret turning up in the error message or in the collected text fails the
            // test.
            try {
                XmlDocument doc;
                doc.loadFromFile(path);
                doc.walk(v);
            } catch (const AppError& e) {
                EXPECT_EQ(std::string(e.what()).find("SEGREDO"), std::string::npos) << e.what();
            }
            EXPECT_EQ(v.all.find("SEGREDO"), std::string::npos) << body.constData();
        }
        // The validator is a separate reader, so its issues are searched too. It gets no schemas
        // here.
        const XmlValidationResult r = ValidatingReader(nullptr).validate(path);
        for (const auto& issue : r.issues) {
            EXPECT_EQ(issue.reason.find("SEGREDO"), std::string::npos) << issue.reason;
        }
    }
}

// The bomb's 768 bytes would expand into 20 TB of text. Neither the walk nor
// the check expands it: the walk refuses the file and hands on no text of it,
// the check reports it invalid (without a schema, for the entity loop it
// found), and libxml2 does no more work for it than for any small file: its
// allocations stay within a budget ten times what the check without a schema
// takes (about 400 KB).
TEST(XmlSafety, EntityBombIsRefusedWithoutExpanding)
{
    constexpr size_t kBudget = 4u << 20;
    TempXml tmp;
    const std::string path = tmp.write(billionLaughs());
    for (const bool expand : {false, true}) {
        SCOPED_TRACE(expand ? "subtree in memory" : "streamed");
        AllText v;
        v.expand = expand;
        std::string refusal;
        LibxmlAllocationBudget budget(kBudget);
        try {
            XmlDocument doc;
            doc.loadFromFile(path);
            doc.walk(v);
        } catch (const AppError& e) {
            refusal = e.what();
        }
        EXPECT_FALSE(budget.exceeded()) << refusal;
        EXPECT_NE(refusal.find("Arquivo XML mal formado"), std::string::npos) << refusal;
        EXPECT_LT(v.all.size(), 100000u); // never expanded into the text
    }
    SchemaCollection schemas;
    schemas.add("http://www.tce.sp.gov.br/audesp/xml/balancete",
                vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD"));
    const SchemaCollection* const checks[] = {&schemas, nullptr};
    for (const SchemaCollection* with : checks) {
        SCOPED_TRACE(with ? "with the schema" : "well-formedness only");
        LibxmlAllocationBudget budget(kBudget);
        XmlValidationResult r;
        try {
            r = ValidatingReader(with).validate(path);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_FALSE(budget.exceeded()) << budget.used();
        ASSERT_FALSE(r.valid());
        if (!with)
            EXPECT_EQ(r.issues.front().code, XML_ERR_ENTITY_LOOP) << r.issues.front().reason;
    }
}

