#pragma once
// What the tests of the two comparison screens share: a program folder with
// the test database, a scripted dialog service, the data module, and helpers
// that drive the real widgets of a window.
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "forms/ComparisonGridDelegate.h"
#include "forms/ComparisonView.h"
#include "forms/FileBox.h"
#include "comparison/ComparisonWindow.h"
#include "memtable/MemTable.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace vx::test {

class GuiWindowFixture {
public:
    void setUpInstallation()
    {
        QVERIFY(dir.isValid());
        ProgramFolder::setOverride(makeInstallation(dir.path()));
        installDialogService(&ui);
        dm = std::make_unique<TDM>();
        dm->openConnection();
    }

    void tearDownInstallation()
    {
        dm.reset();
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }

    static QString sample(const QString& name) { return sourceRoot() + QStringLiteral("/demo/samples/") + name; }

    // Types the path into the file box and clicks "Inserir Dados".
    static void insert(ComparisonView& view, const QString& path)
    {
        view.fileBox()->setText(path);
        click(view, "btnok");
    }

    static void click(ComparisonView& view, const char* objectName)
    {
        auto* button = view.findChild<QAbstractButton*>(QLatin1String(objectName));
        QVERIFY2(button, objectName);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Rows the grid shows whose status is "DF" / is not.
    static std::vector<int> rowsMarked(const ComparisonView& view, bool marked)
    {
        std::vector<int> out;
        QAbstractItemModel* m = view.grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            bool df = m->index(r, 0).data(MemTableModel::SituacaoRole).toString() == QLatin1String("DF");
            if (df == marked)
                out.push_back(r);
        }
        return out;
    }

    static QString cell(const ComparisonView& view, int row, int column)
    {
        return view.grid()->model()->index(row, column).data().toString();
    }

    // Closes a window answering "Não" when it asks about changes not saved.
    void closeWithoutSaving(ComparisonView& view)
    {
        if (view.logic().modified)
            ui.queueAnswer(MsgAnswer::No);
        view.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList takeMessages()
    {
        QStringList texts = ui.messageTexts();
        ui.clear();
        return texts;
    }

    QTemporaryDir dir;
    ScriptedDialogService ui;
    std::unique_ptr<TDM> dm;
};

} // namespace vx::test
