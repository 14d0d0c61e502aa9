// The command line and the signals of a POSIX system: a reader of standard
// error that goes away, and a request to end (SIGTERM) while the outputs are
// written. Left out of the Windows build (tests/CMakeLists.txt).
#include "CompareProgram.h"
#include "memtable/MemTable.h"
#include "report/XlsxPackageCheck.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Standard error closed under the program (`2>&1 | head -n1` once head has
// gone): the analysis and the spreadsheet are written all the same and the
// exit status is the comparison's (before, SIGPIPE ended the run first).
TEST_F(CompareProgram, ClosedStandardErrorStopsNothing)
{
    const QString saved = dir_.filePath(QStringLiteral("analise.xml"));
    const QString csv = dir_.filePath(QStringLiteral("analise.csv"));
    const QByteArray binary = QByteArray(VERIXAN_BINARY_ROOT) + "/bin/verixduo-compare";
    QList<QByteArray> args = {binary,
                              "contabil",
                              sample("Balancete_conta_contabil_marco_2024_aceito.xml").toUtf8(),
                              sample("Balancete_conta_contabil_marco_2024_gerado.xml").toUtf8(),
                              "--salvar",
                              saved.toUtf8(),
                              "--csv",
                              csv.toUtf8(),
                              "--pasta-programa",
                              program_.toUtf8()};
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]); // nobody reads: every write to standard error fails
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(fds[1], 2);
        ::dup2(fds[1], 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(QFileInfo(saved).size() > 0);
    EXPECT_TRUE(QFileInfo(csv).size() > 0);
}

// A request to end while the program writes its outputs: each output is there
// whole or not at all, and no temporary file of one is left, whenever the
// request comes; the program ends by the signal, or with the comparison's own
// status when it had already finished.
TEST_F(CompareProgram, EndingWhileTheOutputsAreWrittenLeavesEachWholeOrAbsent)
{
    const QString folder = dir_.filePath(QStringLiteral("saidas"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString saved = folder + QStringLiteral("/analise.xml");
    const QString csv = folder + QStringLiteral("/analise.csv");
    const QString xlsx = folder + QStringLiteral("/analise.xlsx");
    const QStringList args = {QStringLiteral("contabil"),
                              sample("Balancete_conta_contabil_marco_2024_aceito.xml"),
                              sample("Balancete_conta_contabil_marco_2024_gerado.xml"),
                              QStringLiteral("--salvar"),
                              saved,
                              QStringLiteral("--csv"),
                              csv,
                              QStringLiteral("--xlsx"),
                              xlsx,
                              QStringLiteral("--pasta-programa"),
                              program_};
    const QString binary = QStringLiteral(VERIXAN_BINARY_ROOT "/bin/verixduo-compare");

    QElapsedTimer clock;
    clock.start();
    QProcess whole;
    whole.start(binary, args);
    ASSERT_TRUE(whole.waitForFinished(120000));
    ASSERT_EQ(whole.exitCode(), 1);
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 20);
    const QByteArray csvBytes = vx::test::readFile(csv);
    ASSERT_FALSE(csvBytes.isEmpty());

    // The outputs come last: the requests fall in the second half of a run.
    for (int step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder + QLatin1Char('/') + f);
        QProcess p;
        p.start(binary, args);
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(runMs / 2 + runMs * step / 20));
        p.terminate();
        ASSERT_TRUE(p.waitForFinished(120000));
        if (p.exitStatus() == QProcess::NormalExit)
            EXPECT_EQ(p.exitCode(), 1) << p.readAllStandardError().toStdString();

        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& f : left)
            EXPECT_TRUE(f == "analise.xml" || f == "analise.csv" || f == "analise.xlsx") << f.toStdString();
        if (QFileInfo::exists(csv))
            EXPECT_EQ(vx::test::readFile(csv), csvBytes);
        if (QFileInfo::exists(xlsx))
            EXPECT_EQ(vx::XlsxPackageCheck::problem(xlsx), QString());
        if (QFileInfo::exists(saved)) {
            vx::MemTable reread("CdsCompara");
            EXPECT_NO_THROW(reread.loadFromFile(saved.toStdString()));
        }
    }
}

} // namespace
