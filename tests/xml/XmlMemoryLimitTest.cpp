// Memory running out while a file is checked and read, tried for real: child
// processes read a file under address-space limits a little above what they
// use already, so that allocations fail at many different points (in the
// read-ahead's thread, its start, the parser, the checker). Each child must
// end by itself, having read the file or said "Memória insuficiente para
// ...": never ending the program, never the library's English. Bounded: a
// handful of limits, twenty seconds each at most.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "support/ChildRun.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

using namespace vx;
using vx::test::TempXml;

namespace {

const char* const kLedgerNs = "http://www.tce.sp.gov.br/audesp/xml/balancete";

// A ledger file of many records, valid against the demo schema.
QByteArray ledgerFile(int records)
{
    const QByteArray sample = vx::test::readFile(
        QString::fromStdString(vx::test::demoSample("Balancete_conta_contabil_marco_2024_aceito.xml")));
    const int begin = sample.indexOf("<ContaMovimento>");
    const int end = sample.lastIndexOf("</ContaMovimento>") + int(strlen("</ContaMovimento>"));
    if (begin < 0 || end <= begin)
        return {};
    const QByteArray record = sample.mid(begin, sample.indexOf("</ContaMovimento>") + 17 - begin);
    const QByteArray account = "<ContaContabil>111000000</ContaContabil>";
    QByteArray body;
    for (int i = 0; i < records; ++i) {
        QByteArray r = record;
        r.replace(account, "<ContaContabil>" + QByteArray::number(300000000 + i) + "</ContaContabil>");
        body += r + "\n    ";
    }
    return sample.left(begin) + body + sample.mid(end);
}

class Records : public XmlWalkVisitor {
public:
    bool wantsSubtree(std::string_view, std::string_view parent, int) override { return parent == "MovimentoMensal"; }
    Action element(const XmlElementEvent&) override { return Action::Continue; }
};

// Under `headroom` bytes above what the process uses: the schema check with
// the reading along it. Gives "ok" or the error's text.
std::string readUnderLimit(const std::string& path, const std::string& schema, long long headroom)
{
    try {
        SchemaCollection schemas;
        schemas.add(kLedgerNs, schema);
        XmlDocument doc;
        doc.loadFromFile(path);
        vx::test::limitAddressSpace(vx::test::addressSpaceInUse() + headroom);
        Records records;
        ValidatingReader reader(&schemas);
        reader.readWith(&records);
        if (!reader.validate(path, {}).valid())
            return "invalid";
        if (reader.readingFailure())
            std::rethrow_exception(reader.readingFailure());
        return "ok";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "not a std::exception";
    }
}

TEST(XmlMemoryLimit, RunningOutOfMemoryWhileReadingIsSaidInPortuguese)
{
    if (vx::test::addressSpaceInUse() == 0)
        GTEST_SKIP() << "no /proc/self/status here";
    TempXml tmp;
    const QByteArray file = ledgerFile(30000);
    ASSERT_FALSE(file.isEmpty());
    const std::string path = tmp.write(file);
    const std::string schema = vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD");
    int read = 0, refused = 0;
    for (const long long mb : {2, 6, 10, 14, 20, 28, 40, 64, 96}) {
        const vx::test::ChildRun child =
            vx::test::runInChild([&] { return readUnderLimit(path, schema, mb << 20); }, 20);
        if (!child.ran)
            GTEST_SKIP() << "no child process under an address-space limit here";
        ASSERT_TRUE(child.exited) << mb << " MB more: the child died of signal " << child.signal
                                  << " instead of reporting";
        if (child.said == "ok") {
            ++read;
            continue;
        }
        ++refused;
        EXPECT_EQ(child.said.rfind("Memória insuficiente para ", 0), 0u) << mb << " MB more: " << child.said;
    }
    // The ladder reaches both ends: the smallest limits fail, the largest read.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

} // namespace
