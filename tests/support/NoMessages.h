#pragma once
// A dialog service for code that must show nothing: the steps' own waiting
// goes through it, and a message box reaching it fails the test.
#include "dialogs/DialogService.h"
#include <gtest/gtest.h>

namespace vx::test {

class NoMessages : public DialogService {
public:
    MsgAnswer message(const MessageBoxRequest& r) override
    {
        ADD_FAILURE() << "a step showed a message: " << r.text.toStdString();
        return r.defaultAnswer;
    }
    std::optional<QString> openFile(const QString&, const QString&) override
    {
        ADD_FAILURE() << "a step opened the file dialog";
        return std::nullopt;
    }
    std::optional<QString> selectFolder() override { return std::nullopt; }
    std::optional<QString> saveFile(const QString&, const QString&, QString*) override { return std::nullopt; }
    void processMessages() override {}
    void openUrl(const QString&) override {}
    void requestApplicationEnd() override {}
    bool applicationEndRequested() const override { return false; }
    void waitShow(const QString&) override {}
    void waitCaption(const QString&) override {}
    void waitProgress(qint64, qint64, const QString&) override {}
    void waitClose() override {}
    bool waitVisible() const override { return false; }
};

} // namespace vx::test
