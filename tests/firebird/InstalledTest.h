#pragma once
// A test with a demo installation (its database included) as the program
// folder and a scripted dialog service.
#include "core/ProgramFolder.h"
#include "dialogs/ScriptedDialogService.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx::test {

class InstalledTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    ScriptedDialogService dialogs;

    void SetUp() override
    {
        ProgramFolder::setOverride(makeInstallation(tmp.path()));
        installDialogService(&dialogs);
    }
    void TearDown() override
    {
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }
};

} // namespace vx::test
