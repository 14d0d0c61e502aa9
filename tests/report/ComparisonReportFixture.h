#pragma once
// Fixture of the printed-analysis tests: a program folder with the test
// database, the data module, and a comparison window whose table the test
// fills directly, row by row.
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "memtable/MemTable.h"
#include "report/ReportTestSupport.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace vx::test {

template <class Window>
class ComparisonReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setOverride(makeInstallation(dir.path()));
        installDialogService(&ui);
        dm->openConnection();
        window.CdsCompara.setFieldDefs(Window::comparaFields());
        window.CdsCompara.createDataSet();
    }

    void TearDown() override
    {
        dm.reset();
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }

    void addRow(const std::map<std::string, std::string>& values)
    {
        MemTable& t = window.CdsCompara;
        t.append();
        for (const auto& [field, value] : values)
            t.setValue(field, value);
        t.post();
    }

    QString pdfPath(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    ScriptedDialogService ui;
    // Made with the fixture, so that the window is built with it; the
    // connection opens in SetUp, once the program folder is known.
    std::unique_ptr<TDM> dm = std::make_unique<TDM>();
    Window window{dm.get()};
};

} // namespace vx::test
