#pragma once
// The dialog service of the desktop program: Qt message boxes, file and
// folder dialogs, the wait dialog and the end request.
#include "dialogs/DialogService.h"
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class QMessageBox;
class QFileDialog;

namespace vx {

class TfrmAguardeVista;

class QtDialogService : public DialogService {
public:
    QtDialogService() = default;
    ~QtDialogService() override;

    MsgAnswer message(const MessageBoxRequest& request) override;
    std::optional<QString> openFile(const QString& filter, const QString& currentFile) override;
    std::optional<QString> saveFile(const QString& filter, const QString& suggestedName,
                                    QString* chosenFilter) override;
    std::optional<QString> selectFolder() override;
    void processMessages() override;
    void openUrl(const QString& url) override;
    void requestApplicationEnd() override;
    bool applicationEndRequested() const override { return endRequested_; }
    void waitShow(const QString& caption) override;
    void waitCaption(const QString& caption) override;
    void waitProgress(qint64 done, qint64 total, const QString& text) override;
    void waitClose() override;
    bool waitVisible() const override;
    void waitOfferCancel() override;
    bool waitCancelRequested() const override;
    StepChannel::Handover stepHandover() const override { return StepChannel::Handover::Latest; }
    void waitForStep(StepChannel& step) override;

    // Unattended runs (the screenshot tour): instead of waiting for the user,
    // each message box is shown, handed to this hook (which may take its
    // picture) and answered with its default; file and folder dialogs are
    // cancelled.
    void setUnattended(std::function<void(QMessageBox&)> onMessageShown);

    // Turns a filter of the form "Description|*.EXT" (or "*.EXT", or empty)
    // into a Qt name filter; the pattern is matched in upper and lower case.
    static QString qtNameFilter(const QString& filter);

    // The open dialog starts in the installation's sample files until the
    // user picks a file elsewhere; it opens at least this wide, the names'
    // column at least so (wider where the font in use needs it).
    static QString samplesFolder();
    // The captions and size the open dialog gets.
    static void setUpOpenDialog(QFileDialog& dialog);
    static constexpr int kOpenDialogWidth = 1040;
    static constexpr int kOpenDialogNameWidth = 460;

    // Builds the message box for a request (not shown).
    static QMessageBox* buildMessageBox(const MessageBoxRequest& request, QWidget* parent);

private:
    bool endRequested_ = false;
    bool unattended_ = false;
    std::function<void(QMessageBox&)> onUnattendedMessage_;
    QString lastFolder_;
};

} // namespace vx
