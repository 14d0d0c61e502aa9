// Memory running out while a file is checked and read, tried for real: child
// processes read a file under address-space limits a little above what they
// use already, so that allocations fail at many different points (in the
// read-ahead's thread, its start, the parser, the checker). Each child must
// end by itself, having read the file or said "Memória insuficiente para
// ...": never ending the program, never the library's English. Bounded: a
// handful of limits, twenty seconds each at most.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <string>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace vx;
using vx::test::TempXml;

namespace {

#ifndef _WIN32
const char* const kLedgerNs = "http://www.tce.sp.gov.br/audesp/xml/balancete";

long long addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            long long kb = 0;
            status >> kb;
            return kb * 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

// A ledger file of many records, valid against the demo schema.
QByteArray ledgerFile(int records)
{
    const QByteArray sample = vx::test::readFile(QString::fromStdString(
        vx::test::demoSample("Balancete_conta_contabil_marco_2024_aceito.xml")));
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

// In a child process under `headroom` bytes above what it uses: the schema
// check with a read-ahead running beside it, then the reading. Writes what
// happened to `fd`: "ok" or the error's text.
[[noreturn]] void readUnderLimit(const std::string& path, const std::string& schema, long long headroom, int fd)
{
    alarm(20);
    std::string outcome = "ok";
    try {
        SchemaCollection schemas;
        schemas.add(kLedgerNs, schema);
        XmlDocument doc;
        doc.loadFromFile(path);
        const rlim_t limit = static_cast<rlim_t>(addressSpaceInUse() + headroom);
        const rlimit r{limit, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &r);
        doc.readAhead([](std::string_view, std::string_view parent, int) { return parent == "MovimentoMensal"; });
        if (!ValidatingReader(&schemas).validate(path, {}).valid())
            outcome = "invalid";
        Records records;
        doc.walk(records);
    } catch (const std::exception& e) {
        outcome = e.what();
    } catch (...) {
        outcome = "not a std::exception";
    }
    (void)!write(fd, outcome.data(), outcome.size());
    _exit(0);
}
#endif

TEST(XmlMemoryLimit, RunningOutOfMemoryWhileReadingIsSaidInPortuguese)
{
#ifdef _WIN32
    GTEST_SKIP() << "address-space limits are tried where setrlimit exists";
#else
    if (addressSpaceInUse() == 0)
        GTEST_SKIP() << "no /proc/self/status here";
    TempXml tmp;
    const QByteArray file = ledgerFile(30000);
    ASSERT_FALSE(file.isEmpty());
    const std::string path = tmp.write(file);
    const std::string schema = vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD");
    int read = 0, refused = 0;
    for (const long long mb : {2, 6, 10, 14, 20, 28, 40, 64, 96}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            readUnderLimit(path, schema, mb << 20, fds[1]);
        }
        close(fds[1]);
        std::string outcome;
        char buf[512];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            outcome.append(buf, size_t(n));
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << mb << " MB more: the child died of signal " << WTERMSIG(status)
                                       << " instead of reporting";
        if (outcome == "ok") {
            ++read;
            continue;
        }
        ++refused;
        EXPECT_EQ(outcome.rfind("Memória insuficiente para ", 0), 0u) << mb << " MB more: " << outcome;
    }
    // The ladder reaches both ends: the smallest limits fail, the largest read.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
#endif
}

} // namespace
