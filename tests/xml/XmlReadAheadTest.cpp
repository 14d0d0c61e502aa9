// Reading a file ahead on another thread, or from the events that the schema
// check recorded from its own parse: the reading's visitor sees exactly what
// a plain walk shows it (every event, subtree, progress report, stop and
// error in the same order), whatever the memory limit; a file changed after
// the read-ahead or the recording began is read again as it is.
#include "XmlTestFiles.h"
#include "support/ChildRun.h"
#include "core/Errors.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include "xml/XmlEventSpill.h"
#include "xml/XmlReadAhead.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <new>
#include <sstream>
#include <thread>
#include <vector>

using namespace vx;
using vx::test::TempXml;

namespace {

// Writes down every call the walk makes, subtrees in full.
class Transcript : public XmlWalkVisitor {
public:
    std::string log;
    std::string stopAt;  // answers Stop at this element
    std::string throwAt; // raises a ConversionError at this element

    static bool isRecord(std::string_view parent) { return parent == "lista" || parent == "ns:outra"; }
    // isRecord as the document's read-ahead and the check's recording ask it.
    static bool recordTest(std::string_view, std::string_view parent, int) { return isRecord(parent); }
    bool wantsSubtree(std::string_view, std::string_view parent, int) override { return isRecord(parent); }
    Action subtree(const XmlNode& node) override
    {
        log += "S(";
        dump(node, nullptr);
        log += ")\n";
        return Action::Continue;
    }
    Action element(const XmlElementEvent& e) override
    {
        log += "E " + std::string(e.name) + " <" + std::string(e.parentName) + "> d" + std::to_string(e.depth)
            + (e.isTextElement ? " t=" + std::string(e.text) : std::string(" c")) + (e.node ? " mem" : "");
        if (e.attributes)
            for (const XmlAttribute& a : *e.attributes)
                log += " " + a.name + "=" + a.value;
        log += "\n";
        if (e.name == throwAt)
            throw ConversionError("'" + std::string(e.text) + "' não é um número inteiro válido");
        return e.name == stopAt ? Action::Stop : Action::Continue;
    }
    std::function<void(long long, long long)> progress()
    {
        return [this](long long done, long long total) {
            log += "P " + std::to_string(done) + "/" + std::to_string(total) + "\n";
        };
    }

private:
    void dump(const XmlNode& n, const XmlNode* parent)
    {
        log += std::to_string(int(n.type)) + ":" + n.name + "|" + n.text + (n.parent == parent ? "" : "!parent");
        for (const XmlAttribute& a : n.attributes)
            log += " " + a.name + "=" + a.value;
        log += "[";
        for (const auto& c : n.children)
            dump(*c, &n);
        log += "]";
    }
};

QByteArray records(int count)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                      "<raiz xmlns:ns=\"urn:x\" ns:a=\"1\"><cab><ano>2024</ano><vazio/></cab>\n<lista>\n";
    for (int i = 0; i < count; ++i) {
        body += "  <reg n=\"" + QByteArray::number(i) + "\" q=\"a &amp; b\"><conta>" + QByteArray::number(1000 + i)
            + "</conta><nome>Jos\xe9 " + QByteArray::number(i) + "</nome>";
        if (i % 7 == 0)
            body += "<!-- nota --><![CDATA[cru <x>]]><?pi dados?><misto>a<b>1</b>c</misto><brancos>  </brancos>";
        body += "</reg>\n";
    }
    body += "</lista>\n<ns:outra><ns:item>1</ns:item></ns:outra><fim>ok</fim></raiz>\n";
    return body;
}

std::string plainWalk(XmlDocument& doc, Transcript& t)
{
    try {
        doc.walk(t, t.progress());
    } catch (const AppError& e) {
        t.log += std::string("error ") + typeid(e).name() + ": " + e.what() + "\n";
    }
    return t.log;
}

std::string aheadWalk(const std::string& path, Transcript& t, size_t limit)
{
    XmlReadAhead ahead(path, &Transcript::recordTest, limit);
    try {
        ahead.replay(t, t.progress());
    } catch (const AppError& e) {
        t.log += std::string("error ") + typeid(e).name() + ": " + e.what() + "\n";
    }
    return t.log;
}

// The files both ways of reading ahead are checked on, with the visitor's
// stop or error where the case asks for one.
struct WalkCase {
    const char* what;
    QByteArray body;
    std::string stopAt, throwAt;
    bool wellFormed = true;
};

std::vector<WalkCase> walkCases()
{
    QByteArray broken = records(3000);
    broken.insert(broken.indexOf("<reg n=\"2500\""), "<reg><conta>1</nome></reg>");
    return {
        {"every kind of content", records(40), "", ""},        {"many records", records(20000), "", ""},
        {"not well-formed further in", broken, "", "", false}, {"stop inside a record", records(3000), "nome", ""},
        {"stop in the stream", records(3000), "fim", ""},      {"visitor error", records(3000), "", "ns:item"},
        {"empty document element", "<raiz/>", "", ""},
    };
}

TEST(XmlReadAhead, VisitorSeesWhatAPlainWalkShows)
{
    TempXml tmp;
    for (const WalkCase& c : walkCases()) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp.write(c.body);
        XmlDocument doc;
        doc.loadFromFile(path);
        Transcript plain;
        plain.stopAt = c.stopAt;
        plain.throwAt = c.throwAt;
        const std::string expected = plainWalk(doc, plain);
        ASSERT_FALSE(expected.empty());
        // No limit to speak of, one chunk at a time, and the document's own.
        for (size_t limit : {size_t(1) << 30, size_t(1)}) {
            Transcript ahead;
            ahead.stopAt = c.stopAt;
            ahead.throwAt = c.throwAt;
            ASSERT_EQ(aheadWalk(path, ahead, limit), expected) << limit;
        }
        Transcript viaDoc;
        viaDoc.stopAt = c.stopAt;
        viaDoc.throwAt = c.throwAt;
        doc.readAhead(&Transcript::recordTest);
        EXPECT_TRUE(doc.readingAhead());
        EXPECT_EQ(plainWalk(doc, viaDoc), expected);
        EXPECT_FALSE(doc.readingAhead()); // used once
    }
}

TEST(XmlReadAhead, AFileChangedAfterItBeganIsReadAsItIsNow)
{
    TempXml tmp;
    const QByteArray before = records(50);
    const QByteArray after = records(60);
    const auto test = &Transcript::recordTest;
    const std::string path = tmp.write(before);

    XmlDocument doc;
    doc.loadFromFile(path);
    doc.readAhead(test);
    tmp.write(after);
    Transcript seen;
    plainWalk(doc, seen);
    XmlDocument fresh;
    fresh.loadFromFile(path);
    Transcript expected;
    EXPECT_EQ(seen.log, plainWalk(fresh, expected));

    // Deleted: the walk reports the missing file as a plain walk does.
    doc.readAhead(test);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    Transcript gone;
    EXPECT_THROW(doc.walk(gone), AppError);
}

TEST(XmlReadAhead, StoppingWithoutReplayEndsTheThread)
{
    TempXml tmp;
    const std::string path = tmp.write(records(50000));
    XmlDocument doc;
    doc.loadFromFile(path);
    doc.readAhead(&Transcript::recordTest);
    doc.cancelReadAhead(); // waits for the thread, which stops at its next chunk
    EXPECT_FALSE(doc.readingAhead());
    doc.readAhead(&Transcript::recordTest);
    doc.loadFromFile(path); // loading again drops it too
    EXPECT_FALSE(doc.readingAhead());
}

// A record test whose copy fails for want of memory on any thread but the
// one that made it: the read-ahead's own copy, at the start of its thread.
struct CopyFailsOnAnotherThread {
    std::thread::id home = std::this_thread::get_id();
    CopyFailsOnAnotherThread() = default;
    CopyFailsOnAnotherThread(const CopyFailsOnAnotherThread& o)
        : home(o.home)
    {
        if (std::this_thread::get_id() != home)
            throw std::bad_alloc();
    }
    bool operator()(std::string_view, std::string_view parent, int) const { return Transcript::isRecord(parent); }
};

TEST(XmlReadAhead, RunningOutOfMemoryAtItsStartReachesTheReadingInPortuguese)
{
    // Before, the copy made at the start of the thread was outside any
    // catch: std::bad_alloc ended the program.
    TempXml tmp;
    const std::string path = tmp.write(records(50));
    XmlDocument doc;
    doc.loadFromFile(path);
    doc.readAhead(CopyFailsOnAnotherThread());
    ASSERT_TRUE(doc.readingAhead());
    Transcript t;
    try {
        doc.walk(t);
        FAIL() << "the walk went through";
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Memória insuficiente para ler o arquivo XML.", 0), 0u) << e.what();
    }
    // The next reading of the file, with the memory back, is whole.
    Transcript again, plain;
    XmlDocument fresh;
    fresh.loadFromFile(path);
    doc.loadFromFile(path);
    EXPECT_EQ(plainWalk(doc, again), plainWalk(fresh, plain));
}

// The check reports its progress at its own pace: the rest must be the same.
std::string withoutProgress(const std::string& log)
{
    std::istringstream in(log);
    std::string out, line;
    while (std::getline(in, line))
        if (line.rfind("P ", 0) != 0)
            out += line + "\n";
    return out;
}

// Checks `path` (against `schemas`, or for being well-formed) recording its
// events, and walks them as the reading would; "incomplete" when the check
// kept none.
std::string recordedWalk(const std::string& path, const SchemaCollection* schemas, Transcript& t,
                         const XmlDocument::SubtreeTest& test)
{
    std::unique_ptr<XmlEventSpill> spill = XmlEventSpill::create(path, test);
    EXPECT_TRUE(spill);
    if (!spill)
        return "no temporary file";
    ValidatingReader reader(schemas);
    reader.recordInto(spill.get());
    const bool valid = reader.validate(path).valid();
    EXPECT_EQ(spill->complete(), valid);
    if (!spill->complete())
        return "incomplete";
    XmlDocument doc;
    doc.loadFromFile(path);
    doc.useRecordedEvents(std::move(spill));
    EXPECT_TRUE(doc.readingAhead());
    const std::string log = plainWalk(doc, t);
    EXPECT_FALSE(doc.readingAhead()); // used once
    return withoutProgress(log);
}

TEST(XmlReadAhead, EventsRecordedByTheCheckReplayAsAPlainWalkShows)
{
    TempXml tmp;
    const auto test = &Transcript::recordTest;
    for (const WalkCase& c : walkCases()) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp.write(c.body);
        Transcript recorded;
        recorded.stopAt = c.stopAt;
        recorded.throwAt = c.throwAt;
        if (!c.wellFormed) {
            // A file that is not well-formed keeps nothing: its reading never comes.
            EXPECT_EQ(recordedWalk(path, nullptr, recorded, test), "incomplete");
            continue;
        }
        XmlDocument doc;
        doc.loadFromFile(path);
        Transcript plain;
        plain.stopAt = c.stopAt;
        plain.throwAt = c.throwAt;
        const std::string expected = withoutProgress(plainWalk(doc, plain));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(recordedWalk(path, nullptr, recorded, test), expected);
    }

    // Through the schema validator, which passes every event on: the demo
    // files, valid, and one outside the schema, which keeps nothing.
    SchemaCollection schemas;
    schemas.add("http://www.tce.sp.gov.br/audesp/xml/balancete",
                vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD"));
    const auto movement = [](std::string_view, std::string_view parent, int) { return parent == "MovimentoMensal"; };
    for (const char* sample :
         {"Balancete_conta_contabil_marco_2024_aceito.xml", "Balancete_conta_contabil_marco_2024_gerado.xml"}) {
        SCOPED_TRACE(sample);
        const std::string path = vx::test::demoSample(sample);
        struct : Transcript {
            bool wantsSubtree(std::string_view, std::string_view parent, int) override
            {
                return parent == "MovimentoMensal";
            }
        } plain, recorded;
        XmlDocument doc;
        doc.loadFromFile(path);
        const std::string expected = withoutProgress(plainWalk(doc, plain));
        EXPECT_NE(expected.find("S("), std::string::npos);
        EXPECT_EQ(recordedWalk(path, &schemas, recorded, movement), expected);
    }
    Transcript outside;
    EXPECT_EQ(recordedWalk(vx::test::demoSample("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml"), &schemas,
                           outside, movement),
              "incomplete");
}

// A clerk's own folders carry accents and spaces ("João", "Março 2024"): the
// schema's imports are found there and the reading takes the recording (on
// Windows only names that reach the system as UTF-16 name these files).
TEST(XmlReadAhead, FilesUnderAFolderWithAccentsAreRecordedAndReplayed)
{
    TempXml tmp;
    const QString folder = tmp.folder() + QStringLiteral("/Usuários/João/Março 2024/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* schema : {"AUDESP_CONTASCONTABEIS_2024_A.XSD", "AUDESP_GENERICO_2024_A.XSD"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(vx::test::demoSchema(schema)), folder + QLatin1String(schema)));
    const QString path = folder + QStringLiteral("balancete de março.xml");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(vx::test::demoSample("Balancete_conta_contabil_marco_2024_aceito.xml")),
                            path));
    SchemaCollection schemas;
    schemas.add("http://www.tce.sp.gov.br/audesp/xml/balancete",
                (folder + QStringLiteral("AUDESP_CONTASCONTABEIS_2024_A.XSD")).toStdString());
    const auto movement = [](std::string_view, std::string_view parent, int) { return parent == "MovimentoMensal"; };
    struct : Transcript {
        bool wantsSubtree(std::string_view, std::string_view parent, int) override { return parent == "MovimentoMensal"; }
    } plain, recorded;
    XmlDocument doc;
    doc.loadFromFile(path.toStdString());
    const std::string expected = withoutProgress(plainWalk(doc, plain));
    EXPECT_NE(expected.find("S("), std::string::npos);
    EXPECT_EQ(recordedWalk(path.toStdString(), &schemas, recorded, movement), expected);
}

TEST(XmlReadAhead, RecordedEventsOfAFileChangedSinceAreNotReplayed)
{
    TempXml tmp;
    const auto test = &Transcript::recordTest;
    const std::string path = tmp.write(records(50));
    std::unique_ptr<XmlEventSpill> spill = XmlEventSpill::create(path, test);
    ASSERT_TRUE(spill);
    ValidatingReader reader(nullptr);
    reader.recordInto(spill.get());
    ASSERT_TRUE(reader.validate(path).valid());
    XmlDocument doc;
    doc.loadFromFile(path);
    doc.useRecordedEvents(std::move(spill));
    tmp.write(records(60));
    Transcript seen, expected;
    XmlDocument fresh;
    fresh.loadFromFile(path);
    EXPECT_EQ(plainWalk(doc, seen), plainWalk(fresh, expected));
}

TEST(XmlReadAhead, ARecordingCutShortByAFullDiskIsNotReplayed)
{
    // The temporary folder fills up while the check records: the check's
    // verdict stands, the recording is not taken, and the reading parses the
    // file itself. The disk is filled by a file size limit in a child
    // process (whose signal is ignored, as a full disk sends none).
    TempXml tmp;
    const std::string path = tmp.write(records(20000));
    XmlDocument plainDoc;
    plainDoc.loadFromFile(path);
    Transcript plain;
    const std::string expected = plainWalk(plainDoc, plain);

    const vx::test::ChildRun run = vx::test::runInChild(
        [&] {
            vx::test::limitFileSize(64 * 1024);
            std::string outcome;
            std::unique_ptr<XmlEventSpill> spill = XmlEventSpill::create(path, &Transcript::recordTest);
            ValidatingReader reader(nullptr);
            reader.recordInto(spill.get());
            outcome += reader.validate(path).valid() ? "valid;" : "invalid;";
            outcome += spill->complete() ? "complete;" : "incomplete;";
            XmlDocument doc;
            doc.loadFromFile(path);
            doc.useRecordedEvents(std::move(spill));
            outcome += doc.readingAhead() ? "taken;" : "not taken;";
            Transcript seen;
            outcome += plainWalk(doc, seen) == expected ? "same" : "different";
            return outcome;
        },
        60);
    if (!run.ran)
        GTEST_SKIP() << "no child process under a file-size limit here";
    ASSERT_TRUE(run.exited) << "the checking process died";
    const std::string& outcome = run.said;
    EXPECT_EQ(outcome, "valid;incomplete;not taken;same");
}

TEST(XmlReadAhead, WithoutATemporaryFolderNothingIsRecorded)
{
    TempXml tmp;
    const std::string path = tmp.write(records(5));
    // TMPDIR names the temporary folder on POSIX systems, TMP on Windows.
    const QByteArray missing = (tmp.folder() + QStringLiteral("/nao-existe")).toLocal8Bit();
    const vx::test::EnvironmentScope noFolder("TMPDIR", missing);
    const vx::test::EnvironmentScope noWindowsFolder("TMP", missing);
    const auto spill = XmlEventSpill::create(path, [](std::string_view, std::string_view, int) { return false; });
    EXPECT_FALSE(spill);
}

} // namespace
