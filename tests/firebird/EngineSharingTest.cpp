// The embedded engine beside the accounting system: several processes hold
// one database at once, and an engine that could not make its lock files
// says so instead of crashing. Real child processes: a second copy of this
// test program (in the child mode below) and isql-fb.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "firebird/FbEngineConfig.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <iostream>

using namespace vx;

namespace {

const char* const kChildFolder = "VERIXAN_TEST_CHILD_PROGRAM";

QString thisProgram()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// A second program holding the database: this test program, running only the
// child test below, against the same installation.
QProcess* startChild(const QString& program, const QString& shellPrefix = {})
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), program);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    const QString run = QStringLiteral("exec \"$0\" --gtest_filter=EngineChild.OpensTheDatabaseAndReadsTheEntity");
    p->start(QStringLiteral("bash"), {QStringLiteral("-c"), shellPrefix + run, thisProgram()});
    return p;
}

class EngineSharing : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString program;
    ScriptedDialogService dialogs;

    void SetUp() override
    {
        program = test::makeInstallation(tmp.path());
        ProgramFolder::setOverride(program);
        installDialogService(&dialogs);
    }
    void TearDown() override
    {
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }
};

// The child: opens the data module on the installation it is given and reads
// the entity; prints what went wrong, if anything. Skipped in a normal run.
TEST(EngineChild, OpensTheDatabaseAndReadsTheEntity)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run as a child of EngineSharing";
    ScriptedDialogService dialogs;
    ProgramFolder::setOverride(folder);
    installDialogService(&dialogs);
    TDM dm;
    try {
        dm.openCliente();
        std::cout << "ENTIDADE: " << dm.clienteField(QStringLiteral("CLNT1")).toStdString() << std::endl;
    } catch (const AppError& e) {
        std::cout << "ERRO: " << e.what() << std::endl;
    }
    installDialogService(nullptr);
}

TEST_F(EngineSharing, SeveralProcessesHoldTheSameDatabase)
{
    TDM dm;
    dm.openCliente(); // this process holds the database from here on
    ASSERT_TRUE(dm.connected());

    std::unique_ptr<QProcess> child(startChild(program));
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString said = QString::fromUtf8(child->readAll());
    EXPECT_TRUE(said.contains(QStringLiteral("ENTIDADE: PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"))) << said.toStdString();

    // The accounting system's own tool, given the program's engine settings.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (!isql.isEmpty() && !FbEngineConfig::settingsFolder().isEmpty()) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), FbEngineConfig::settingsFolder());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(isql,
                {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("KORUDBA8"), QStringLiteral("-password"),
                 QStringLiteral("tovu"), program + QStringLiteral("dados/KORU_8/ARQ2024/KORU2024.FDB")});
        p.write("SELECT COUNT(*) FROM CONPLA_TCE;\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAll());
        EXPECT_FALSE(out.contains(QStringLiteral("Statement failed"))) << out.toStdString();
    }

    // Still served here after the others came and went.
    dm.closeCliente();
    dm.openCliente();
    EXPECT_EQ(dm.clienteField(QStringLiteral("MEXER")), QStringLiteral("2024"));
}

// Under a file-size limit the engine cannot grow its lock file; without the
// check it maps the file anyway and dies of a bus error on its first touch.
TEST_F(EngineSharing, NoRoomForTheLockFilesGivesAMessage)
{
    std::unique_ptr<QProcess> child(startChild(program, QStringLiteral("trap '' XFSZ; ulimit -f 500; ")));
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString said = QString::fromUtf8(child->readAll());
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(child->exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("ERRO: O limite de tamanho de arquivo deste processo (0,5 MB)")))
        << said.toStdString();
}

} // namespace
