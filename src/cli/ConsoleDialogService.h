#pragma once
// The dialog service of the command line, for what the layers under the
// comparison still tell through it (the data module's boxes: the year's
// database missing, the schemas' folder asked for; the application
// exception handler's messages) and for its long steps: every
// message box is one line on standard error, "Caption: text", a question
// keeps its default answer, a file dialog is cancelled, and a long step's
// reports are taken in turn with no wait dialog.
#include "dialogs/DialogService.h"
#include <QTextStream>

namespace vx {

class ConsoleDialogService : public DialogService {
public:
    explicit ConsoleDialogService(QTextStream& err);

    // The message's line on standard error: its line breaks written as spaces.
    static QString oneLine(const QString& caption, const QString& text);

    MsgAnswer message(const MessageBoxRequest& request) override;
    std::optional<QString> openFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> selectFolder() override { return std::nullopt; }
    std::optional<QString> saveFile(const QString&, const QString&, QString*) override { return std::nullopt; }
    void processMessages() override {}
    void openUrl(const QString&) override {}
    void requestApplicationEnd() override { endRequested_ = true; }
    bool applicationEndRequested() const override { return endRequested_; }
    void waitShow(const QString&) override { waitVisible_ = true; }
    void waitCaption(const QString&) override {}
    void waitProgress(qint64, qint64, const QString&) override {}
    void waitClose() override { waitVisible_ = false; }
    bool waitVisible() const override { return waitVisible_; }

private:
    QTextStream& err_;
    bool endRequested_ = false;
    bool waitVisible_ = false;
};

} // namespace vx
