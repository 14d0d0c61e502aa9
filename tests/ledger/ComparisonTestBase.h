#pragma once
// What the tests of both comparison windows share: a program folder (with no
// database), a scripted dialog service, the entity, chart and schemas' place
// held in memory, a window that either runs the real schema check or only
// loads the file, and small helpers to write XML files and read rows of the
// comparison table.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "dialogs/ScriptedDialogService.h"
#include "memtable/MemTable.h"
#include "settings/Settings.h"
#include "support/MemorySources.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace vx::test {

// A window whose schema check only loads the file: for files that the
// official schema would refuse (cut codes, incomplete records, ...).
template <class Window>
class LoadOnlyWindow : public Window {
public:
    using Window::Window;

protected:
    bool Valida_xml(const QString& path) override
    {
        this->XMLDoc.loadFromFile(path.toStdString());
        return true;
    }
};

class ComparisonTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = makeInstallation(dir.path(), QStringLiteral("2024"), false);
        ProgramFolder::setOverride(program);
        installDialogService(&ui);
        data = std::make_unique<MemorySources>(demoSchemaFolder());
        dataFolder = RETORNA_CAMINHO(QStringLiteral("D"));
    }

    void TearDown() override
    {
        data.reset();
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }

    // Writes an XML file below the test folder and returns its path.
    QString xmlFile(const QString& name, const QByteArray& text)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        writeFile(path, text);
        return path;
    }

    // What a window of the test is built with.
    ComparisonSources sources() { return data->sources(); }

    // Texts of every message box shown so far, then forgets them.
    QStringList takeMessages()
    {
        QStringList texts = ui.messageTexts();
        ui.clear();
        return texts;
    }

    // Every row of a table (ignoring the filter is not possible here: the rows
    // as shown), as field name -> value for the fields asked.
    static std::vector<std::map<std::string, std::string>> rows(MemTable& t, std::initializer_list<const char*> fields)
    {
        std::vector<std::map<std::string, std::string>> out;
        for (int i = 0; i < t.recordCount(); ++i) {
            std::map<std::string, std::string> row;
            for (const char* f : fields)
                row[f] = std::string(t.valueAt(i, t.field(f)));
            out.push_back(row);
        }
        return out;
    }

    QTemporaryDir dir;
    QString program;
    QString dataFolder;
    ScriptedDialogService ui;
    std::unique_ptr<MemorySources> data;
};

} // namespace vx::test
