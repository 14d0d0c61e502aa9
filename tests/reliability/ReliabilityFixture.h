#pragma once
// Shared by the fault and attack tests: an installation in a temporary
// folder, the scripted dialog service, the application exception handler,
// and small helpers to run a command as the event loop would and to start or
// stop a private Firebird server.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/TfrmAppException.h"
#include "memtable/MemTable.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx::test {

class ReliabilityFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        program = makeInstallation(tmp.path(), QStringLiteral("2024"), withDatabase());
        ProgramFolder::setOverride(program);
        installDialogService(&dialogs);
        TfrmAppException::INSTALA_APP_EXCEPTION();
    }
    void TearDown() override
    {
        TfrmAppException::uninstall();
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }
    virtual bool withDatabase() const { return false; }

    // The folder of the saved analyses (code "D" in local mode).
    QString dataFolder() const { return program + QStringLiteral("dados/KORU_8/ARQ2024/"); }

    // An uncaught error of a command goes to the handler; true when it failed.
    template <typename F>
    static bool runAsCommand(F&& call)
    {
        try {
            call();
            return false;
        } catch (...) {
            handleUncaughtException(std::current_exception());
            return true;
        }
    }

    // Fills a comparison table with `rows` rows whose account codes differ.
    static void fillRows(MemTable& t, int rows)
    {
        for (int i = 0; i < rows; ++i) {
            t.append();
            t.setValue("ENTIDADE", "1");
            t.setValue("CONTACONTABIL", std::to_string(100000 + i));
            t.post();
        }
    }

    // Lists the names in a folder (to see that no temporary file was left).
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir tmp;
    QString program;
    ScriptedDialogService dialogs;
};

// Runs scripts/fbserver.sh; true when it succeeded.
inline bool fbserver(const QString& action, int port, const QString& dir, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(sourceRoot() + QStringLiteral("/scripts/fbserver.sh"), {action, QString::number(port), dir});
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace vx::test
