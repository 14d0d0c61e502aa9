#pragma once
// Everything the program asks of the user goes through this one interface:
// message boxes and questions, the open-file and folder dialogs, the wait
// dialog shown during long steps, letting pending window messages run, opening
// a web address and asking the application to end. The GUI installs a Qt
// implementation; tests and the command-line program install a scripted one.
#include "dialogs/StepChannel.h"
#include <QString>
#include <optional>

namespace vx {

enum class MsgIcon { None, Information, Warning, Error };
// YesNoCancel: "Sim", "Não" and "Cancelar"; closing the box cancels.
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MessageBoxRequest {
    QString text; // "\r" already turned into line breaks by the caller is fine either way
    QString caption = QStringLiteral("Atenção");
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok; // for YesNo boxes the program uses No; a question's unattended answer
    bool systemModal = false;
    bool applicationStyle = false; // plain application dialog: caption is the application title
    QString details;               // optional extra text (shown on demand in the GUI)
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // Shows a message box and waits for the answer.
    virtual MsgAnswer message(const MessageBoxRequest& request) = 0;

    // Open-file dialog. `filter` is in the platform form "Description|*.EXT" or
    // "*.XSD" (empty: all files). `currentFile` is the file name the dialog holds
    // before it runs. Returns the chosen file, or nothing when cancelled.
    virtual std::optional<QString> openFile(const QString& filter, const QString& currentFile) = 0;

    // Save-file dialog. `filter` in the Qt form "Planilha Excel (*.xlsx);;CSV (*.csv)";
    // `suggestedName` is the file name proposed to the user. Returns the chosen
    // file, or nothing when cancelled, and puts the file type the user chose
    // (one of the filters) into `chosenFilter` when given. On screen, a name
    // typed without an extension gets that type's. Without a screen nothing
    // is chosen.
    virtual std::optional<QString> saveFile(const QString& filter, const QString& suggestedName, QString* chosenFilter)
    {
        (void)filter;
        (void)suggestedName;
        (void)chosenFilter;
        return std::nullopt;
    }

    // Folder dialog. Returns the chosen folder, or nothing when cancelled.
    virtual std::optional<QString> selectFolder() = 0;

    // Lets pending window messages be processed (repaints, the clock, ...).
    virtual void processMessages() = 0;

    // Opens a web address with the desktop's usual handler.
    virtual void openUrl(const QString& url) = 0;

    // Asks the application to end; takes effect at the next pass of the message loop.
    virtual void requestApplicationEnd() = 0;
    virtual bool applicationEndRequested() const = 0;

    // The wait dialog ("Aguarde..."): at most one exists. waitShow creates and
    // shows it with a caption; waitCaption changes the caption; waitProgress
    // reports how far a long step has got (done of total, total 0 = unknown);
    // waitClose frees it (harmless when none is shown).
    virtual void waitShow(const QString& caption) = 0;
    virtual void waitCaption(const QString& caption) = 0;
    virtual void waitProgress(qint64 done, qint64 total, const QString& text) = 0;
    virtual void waitClose() = 0;
    virtual bool waitVisible() const = 0;
    // A step that can be stopped offers it: the wait dialog shows "Cancelar"
    // (Esc does the same) until it closes, and the step asks now and then
    // whether the user pressed it. Without a wait dialog nothing is offered.
    virtual void waitOfferCancel() {}
    virtual bool waitCancelRequested() const { return false; }

    // A long step on a worker (LongStep): how its reports are handed over,
    // and the wait for its end on the asking thread, which hands the reports
    // to the wait dialog and the user's "Cancelar" (or a request to end the
    // program) to the step. Without a screen, the reports are taken one by
    // one, in turn with the step.
    virtual StepChannel::Handover stepHandover() const { return StepChannel::Handover::EachInTurn; }
    virtual void waitForStep(StepChannel& step);

protected:
    // Hands one report of a step to the wait dialog, and a cancel back.
    void takeStepReport(StepChannel& step, const StepChannel::Report& report);
};

// The service in force for the whole program. Never null: until one is
// installed, a scripted service that answers every question with its default
// is in place.
DialogService& dialogs();
void installDialogService(DialogService* service); // not owned; nullptr restores the default

// Keeps `service` installed while it lives and puts the default back on every
// exit path: start-up, the command line and the tools install theirs this way.
class DialogServiceScope {
public:
    explicit DialogServiceScope(DialogService& service) { installDialogService(&service); }
    ~DialogServiceScope() { installDialogService(nullptr); }
    DialogServiceScope(const DialogServiceScope&) = delete;
    DialogServiceScope& operator=(const DialogServiceScope&) = delete;
};

// Convenience wrappers used throughout the program.
void showMessage(const QString& text, const QString& caption, MsgIcon icon);
MsgAnswer askYesNo(const QString& text, const QString& caption = QStringLiteral("Atenção"),
                   MsgIcon icon = MsgIcon::None);

// The extension a file-dialog filter names, without the dot: "xlsx" for
// "Planilha do Excel (*.xlsx)"; empty when it names none.
QString filterSuffix(const QString& nameFilter);

// Converts the program's "\r" line breaks into "\n" for display.
QString displayText(const QString& text);

// Keeps the wait dialog up for one step and closes it on every exit path.
// `cancellable`: the dialog offers "Cancelar" (see waitOfferCancel).
class WaitGuard {
public:
    explicit WaitGuard(const QString& caption, bool cancellable = false)
    {
        dialogs().waitShow(caption);
        if (cancellable)
            dialogs().waitOfferCancel();
    }
    ~WaitGuard() { dialogs().waitClose(); }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;
};

} // namespace vx
