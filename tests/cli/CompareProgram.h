/*
 * Each test gets its own temporary folder holding an installation made in SetUp. run() adds that
 * installation's folder to the arguments, waits for the process to end and hands back its status
 * with both output streams.
 */
#pragma once
// The real verixduo-compare program run on a test installation, for the
// command line's tests.
#include "support/TestSupport.h"
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct ProgramRun {
    int exitCode = -1;
    QStringList errLines;
    QString out;
};

class CompareProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = vx::test::makeInstallation(dir_.path());
    }

    static QString sample(const char* name)
    {
        return vx::test::sourceRoot() + QStringLiteral("/demo/samples/") + QString::fromUtf8(name);
    }

    ProgramRun run(QStringList args)
    {
        args << QStringLiteral("--pasta-programa") << program_;
        QProcess p;
        vx::test::startCompareProgram(p, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        ProgramRun r;
        // exitCode() means nothing after a crash, so -1 stands for one and cannot match a status a
        // test expects.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.errLines = vx::test::outputLines(p.readAllStandardError());
        return r;
    }

    QTemporaryDir dir_;
    QString program_;
};
