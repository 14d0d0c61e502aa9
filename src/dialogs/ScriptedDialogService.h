#pragma once
// A dialog service without a screen: it records every box, question, dialog
// and wait-dialog caption in order, and answers from a script. Used by the
// tests and by the command-line program.
#include "dialogs/DialogService.h"
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace vx {

class ScriptedDialogService : public DialogService {
public:
    struct Shown {
        MessageBoxRequest request;
        MsgAnswer answer;
    };

    // Answers for the next questions, in order; when the queue is empty a
    // question gets its default answer.
    void queueAnswer(MsgAnswer a) { answers_.push_back(a); }
    // Answers for the next file dialogs (nullopt = cancel); empty queue = cancel.
    void queueFile(std::optional<QString> f) { files_.push_back(std::move(f)); }
    void queueFolder(std::optional<QString> f) { folders_.push_back(std::move(f)); }
    // Answers for the next save-file dialogs (nullopt = cancel); empty queue = cancel.
    // `filter` is the file type chosen, empty for the first one offered; the
    // file is returned as queued.
    void queueSaveFile(std::optional<QString> f, QString filter = {})
    {
        saveFiles_.push_back({std::move(f), std::move(filter)});
    }

    // Optional hook called for every message box (the command-line program
    // prints them on standard error).
    std::function<void(const MessageBoxRequest&)> onMessage;

    MsgAnswer message(const MessageBoxRequest& request) override;
    std::optional<QString> openFile(const QString& filter, const QString& currentFile) override;
    std::optional<QString> selectFolder() override;
    std::optional<QString> saveFile(const QString& filter, const QString& suggestedName,
                                    QString* chosenFilter) override;
    void processMessages() override { ++processed_; }
    void openUrl(const QString& url) override { openedUrls.push_back(url); }
    void requestApplicationEnd() override { endRequested_ = true; }
    bool applicationEndRequested() const override { return endRequested_; }
    void waitShow(const QString& caption) override;
    void waitCaption(const QString& caption) override;
    void waitProgress(qint64 done, qint64 total, const QString& text) override;
    void waitClose() override;
    bool waitVisible() const override { return waitVisible_; }
    void waitOfferCancel() override;
    bool waitCancelRequested() const override { return cancelRequested_; }

    // The user presses "Cancelar" once a step that offers it has reported its
    // progress `reports` times (0: at once). Holds for the next such step.
    void cancelWaitAfter(int reports) { cancelAfter_ = reports; }
    int cancelOffers = 0; // how many steps offered "Cancelar"

    // What happened, in order.
    std::vector<Shown> messages;
    QStringList fileDialogFilters; // filter of each open-file dialog run
    int folderDialogs = 0;
    QStringList saveDialogSuggestions; // suggested name of each save-file dialog run
    QStringList waitCaptions;          // every caption the wait dialog showed
    QStringList openedUrls;
    int processedCount() const { return processed_; }
    QStringList messageTexts() const;
    void clear();

private:
    std::deque<MsgAnswer> answers_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> folders_;
    struct SaveAnswer {
        std::optional<QString> file;
        QString filter;
    };
    std::deque<SaveAnswer> saveFiles_;
    bool endRequested_ = false;
    bool waitVisible_ = false;
    int processed_ = 0;
    int cancelAfter_ = -1;     // -1: nobody cancels
    bool cancelOffered_ = false;
    int cancelReports_ = 0;
    bool cancelRequested_ = false;
};

} // namespace vx
