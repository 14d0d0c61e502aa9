#include "shell/QtDialogService.h"
#include "core/ProgramFolder.h"
#include "shell/FrmAguardeVista.h"
#include "shell/VerixanApplication.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace vx {

namespace {

// The modal widget comes first: a box opened from within another dialog must be owned by that
// dialog, or it could end up behind the window that blocks input. Null gives a dialog without an
// owner.
QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return nullptr;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Buttons other than Yes, No and Ok count as Cancel, the answer that commits to nothing.
MsgAnswer answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: return MsgAnswer::Cancel;
    }
}

// Qt's own file dialog speaks English unless translations are installed;
// the program's users read Portuguese.
void translateFileDialog(QFileDialog& dialog)
{
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

// AUDESP file names are long and alike up to their last words: the dialog
// opens wide, listing names with room to tell them apart. The designed widths
// are the least; a wider font in use (another font, a larger text size)
// widens the columns, and the dialog with them, until the texts fit.
void widenForLongNames(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setViewMode(QFileDialog::Detail);
    int widened = 0;
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics fm = list->fontMetrics();
        const QFontMetrics headingFm = list->header()->fontMetrics();
        QStyle* style = list->style();
        // The icon, the cell's margins and a gap before the next column (or
        // the heading's sort arrow).
        const int room = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list)
            + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 4 * fm.averageCharWidth();
        // Name, size, type, date: each heading and value whole.
        const int designed[] = {QtDialogService::kOpenDialogNameWidth, 90, 150, 170};
        const QString longest[] = {QStringLiteral("Balancete_conta_corrente_dezembro_2024_gerado.xml"),
                                   QStringLiteral("999,9 KiB"), QStringLiteral("Arquivo xml"),
                                   QStringLiteral("31/12/2024 23:59")};
        QAbstractItemModel* model = list->model();
        for (int c = 0; c < 4; ++c) {
            const QString heading = model ? model->headerData(c, Qt::Horizontal).toString() : QString();
            const int needed = std::max(fm.horizontalAdvance(longest[c]), headingFm.horizontalAdvance(heading)) + room;
            const int width = std::max(designed[c], needed);
            widened += width - designed[c];
            list->header()->resizeSection(c, width);
        }
    }
    dialog.resize(std::max(dialog.width(), QtDialogService::kOpenDialogWidth + widened),
                  std::max(dialog.height(), 560));
}

} // namespace

void QtDialogService::setUpOpenDialog(QFileDialog& dialog)
{
    translateFileDialog(dialog);
    widenForLongNames(dialog);
}

// Nothing is put between the two parts, so the program folder's path must end with a separator.
// The folder may be absent; openFile checks before using it.
QString QtDialogService::samplesFolder()
{
    return ProgramFolder::path() + QStringLiteral("exemplos");
}

// A wait dialog still on screen goes with the service. Deleting null does nothing, so no test is
// needed.
QtDialogService::~QtDialogService()
{
    delete TfrmAguardeVista::frmAguardeVista;
}

// The caller owns the box when `parent` is null; otherwise the parent deletes it too if it is
// still there. Buttons are created before they are captioned, since button() returns null for one
// not yet added.
QMessageBox* QtDialogService::buildMessageBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setIcon(qtIcon(request.icon));
    box->setWindowTitle(request.applicationStyle ? QApplication::applicationName() : request.caption);
    box->setText(displayText(request.text));
    // Plain text keeps Qt from guessing the format: a message that contains "<b>" shows those
    // characters instead of turning bold.
    box->setTextFormat(Qt::PlainText);
    if (!request.details.isEmpty())
        box->setDetailedText(displayText(request.details));
    if (request.buttons == MsgButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box->button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        // Only an explicit Yes makes Yes the default; any other requested default falls to No, so
        // a stray Enter does not confirm.
        box->setDefaultButton(request.defaultAnswer == MsgAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
    } else if (request.buttons == MsgButtons::YesNoCancel) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box->button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box->button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        // Unlike the two-button box, this one falls back to Yes when the requested default is
        // neither No nor Cancel.
        box->setDefaultButton(request.defaultAnswer == MsgAnswer::No    ? QMessageBox::No
                                  : request.defaultAnswer == MsgAnswer::Cancel ? QMessageBox::Cancel
                                                                               : QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box->setDefaultButton(QMessageBox::Ok);
    }
    if (!request.details.isEmpty()) {
        // Enter answers the box also after "Mostrar Detalhes..." took the
        // focus: only the answer buttons are ever the default.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::ActionRole)
                if (auto* push = qobject_cast<QPushButton*>(b))
                    push->setAutoDefault(false);
    }
    // The flag is set before the box is shown, because changing window flags hides a window that
    // is already visible.
    if (request.systemModal) {
        box->setWindowModality(Qt::ApplicationModal);
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    return box;
}

namespace {

// A box asked in the middle of a step (a third file clears the comparison,
// say) must be readable, and Windows keeps the wait dialog above a box shown
// after it. The wait dialog steps aside while the box is up and comes back
// when it is answered, unless the step let it go meanwhile.
class WaitSteppedAside {
public:
    WaitSteppedAside()
        : wait_(TfrmAguardeVista::frmAguardeVista)
    {
        if (wait_ && wait_->isVisible())
            wait_->hide();
        else
            wait_ = nullptr;
    }
    ~WaitSteppedAside()
    {
        if (wait_ && wait_ == TfrmAguardeVista::frmAguardeVista)
            wait_->showOnScreen();
    }
    WaitSteppedAside(const WaitSteppedAside&) = delete;
    WaitSteppedAside& operator=(const WaitSteppedAside&) = delete;

private:
    QPointer<TfrmAguardeVista> wait_;
};

} // namespace

MsgAnswer QtDialogService::message(const MessageBoxRequest& request)
{
    WaitSteppedAside aside;
    std::unique_ptr<QMessageBox> box(buildMessageBox(request, dialogOwner()));
    // A box must be readable above the wait dialog that may be on screen.
    if (TfrmAguardeVista::frmAguardeVista)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (unattended_) {
        box->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (onUnattendedMessage_)
            onUnattendedMessage_(*box);
        box->hide();
        return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : request.defaultAnswer;
    }
    box->exec();
    auto clicked = box->standardButton(box->clickedButton());
    if (clicked == QMessageBox::NoButton) { // closed with Esc or the title bar
        if (request.buttons == MsgButtons::YesNoCancel)
            return MsgAnswer::Cancel;
        return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
    return answerOf(clicked);
}

QString QtDialogService::qtNameFilter(const QString& filter)
{
    if (filter.trimmed().isEmpty())
        return QStringLiteral("Todos os arquivos (*)");
    QString description;
    QString patterns = filter;
    int bar = filter.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        description = filter.left(bar).trimmed();
        patterns = filter.mid(bar + 1);
    }
    // Patterns are separated by ";" in the platform form. Each is offered in
    // upper and in lower case, since file names are case-sensitive here.
    QStringList out;
    for (const QString& raw : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString p = raw.trimmed();
        if (p.isEmpty())
            continue;
        for (const QString& variant : {p.toUpper(), p.toLower(), p})
            if (!out.contains(variant))
                out << variant;
    }
    // A description with no usable pattern, such as "Tudo|", still needs one for Qt and so matches
    // every file.
    if (out.isEmpty())
        out << QStringLiteral("*");
    if (description.isEmpty())
        description = patterns.trimmed();
    return QStringLiteral("%1 (%2)").arg(description, out.join(QLatin1Char(' ')));
}

// Returns nothing when the user cancels. The starting folder is settled in steps, a later
// setDirectory overriding an earlier one: the samples folder while nothing has been picked yet,
// then the last folder used, or the current file's own folder when its name carries a path.
std::optional<QString> QtDialogService::openFile(const QString& filter, const QString& currentFile)
{
    if (unattended_)
        return std::nullopt;
    QFileDialog dialog(dialogOwner(), QStringLiteral("Abrir"));
    setUpOpenDialog(dialog);
    if (lastFolder_.isEmpty() && QFileInfo(samplesFolder()).isDir())
        dialog.setDirectory(samplesFolder());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(qtNameFilter(filter));
    if (!currentFile.isEmpty()) {
        QFileInfo info(currentFile);
        // A bare name such as "a.xml" says nothing about its folder: absolutePath would give the
        // working directory, so the last folder is used instead. A relative name with a separator
        // is resolved against the working directory.
        if (info.isAbsolute() || currentFile.contains(QLatin1Char('/')) || currentFile.contains(QLatin1Char('\\')))
            dialog.setDirectory(info.absolutePath());
        else if (!lastFolder_.isEmpty())
            dialog.setDirectory(lastFolder_);
        dialog.selectFile(info.fileName());
    } else if (!lastFolder_.isEmpty()) {
        dialog.setDirectory(lastFolder_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Qt hands back "/" on every platform; on Windows "C:/dados/a.xml" is returned as
    // "C:\dados\a.xml".
    QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().first());
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

// `filter` is in Qt's own form here, entries joined by ";;", not the "Description|*.EXT" form that
// openFile takes. `chosenFilter` may be null and is written only when a file was accepted.
std::optional<QString> QtDialogService::saveFile(const QString& filter, const QString& suggestedName,
                                                 QString* chosenFilter)
{
    if (unattended_)
        return std::nullopt;
    QFileDialog dialog(dialogOwner(), QStringLiteral("Salvar"));
    translateFileDialog(dialog);
    // Replaces the "Abrir" that translateFileDialog has just set on the accept button.
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Salvar"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!filter.isEmpty())
        dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!lastFolder_.isEmpty())
        dialog.setDirectory(lastFolder_);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    // A name typed without an extension gets the one of the file type chosen
    // (and the dialog asks before replacing a file of that name).
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    // Keeps the suffix in step when the user switches the file type with the dialog open. The
    // dialog is also the connection's context, so the captured reference cannot outlive it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(filterSuffix(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().first());
    lastFolder_ = QFileInfo(chosen).absolutePath();
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return chosen;
}

// The remembered folder keeps Qt's separators, while the caller gets the platform's.
std::optional<QString> QtDialogService::selectFolder()
{
    if (unattended_)
        return std::nullopt;
    QString folder = QFileDialog::getExistingDirectory(dialogOwner(), QStringLiteral("Selecione a pasta"), lastFolder_);
    if (folder.isEmpty())
        return std::nullopt;
    lastFolder_ = folder;
    return QDir::toNativeSeparators(folder);
}

namespace {
// How often the user-interface thread looks at a long step on a worker.
constexpr int kStepLookMs = 40;
} // namespace

// Lets repaints and timers through during a long step. Clicks and keys stay queued until the next
// normal pass, so the user cannot start a second command inside the running one.
void QtDialogService::processMessages()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtDialogService::openUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

namespace {

// Ends the main loop once it is back at its top level. Inside a step (a
// handler that lets pending messages run, or shows a box and waits for the
// answer) the request waits: quitting there would close the step's next box
// at once and read its question as answered No.
void endAtTopLevel(int delayMs)
{
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [] {
        // This callback is itself one delivery, so a depth of 1 is the top level. Anything deeper
        // means a step is still waiting underneath, and the check repeats after 20 ms.
        if (VerixanApplication::deliveryDepth() > 1)
            endAtTopLevel(20);
        else
            QCoreApplication::quit();
    });
}

} // namespace

void QtDialogService::requestApplicationEnd()
{
    // The running step goes on; the loop ends at its next pass. A request made
    // before the loop starts waits in the queue until it does.
    endRequested_ = true;
    // Without an application object there is no loop to end, and the flag alone records the
    // request.
    if (QCoreApplication::instance())
        endAtTopLevel(0);
}

// A second call while the dialog is up reuses it and changes its text, so one waitClose is enough
// however often this was called.
void QtDialogService::waitShow(const QString& caption)
{
    TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista;
    if (!dialog)
        dialog = new TfrmAguardeVista(QApplication::activeWindow());
    dialog->lblCaption->setText(caption);
    dialog->centreOnScreen();
    dialog->showOnScreen();
}

void QtDialogService::waitCaption(const QString& caption)
{
    if (TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista)
        dialog->setCaption(caption);
}

void QtDialogService::waitProgress(qint64 done, qint64 total, const QString& text)
{
    if (TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista)
        dialog->reportProgress(done, total, text);
}

void QtDialogService::waitClose()
{
    delete TfrmAguardeVista::frmAguardeVista; // the destructor clears the reference
}

bool QtDialogService::waitVisible() const
{
    return TfrmAguardeVista::frmAguardeVista && TfrmAguardeVista::frmAguardeVista->isVisible();
}

void QtDialogService::waitOfferCancel()
{
    if (TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista)
        dialog->offerCancel();
}

// False also when no wait dialog exists, so a loop that polls this after waitClose just carries
// on.
bool QtDialogService::waitCancelRequested() const
{
    return TfrmAguardeVista::frmAguardeVista && TfrmAguardeVista::frmAguardeVista->cancelRequested();
}

void QtDialogService::waitForStep(StepChannel& step)
{
    // Nothing runs long with nothing on the screen to say so: a step whose
    // caller shows no wait dialog has one, with its design caption, for as
    // long as it runs.
    const bool ownDialog = !TfrmAguardeVista::frmAguardeVista;
    if (ownDialog)
        waitShow(TfrmAguardeVista::designCaption());
    // The windows go on painting while the step runs. With "Cancelar" offered
    // the wait dialog is modal, so the user's input reaches it alone;
    // otherwise no input is taken until the step ends.
    const QPointer<TfrmAguardeVista> dialog = TfrmAguardeVista::frmAguardeVista;
    const QEventLoop::ProcessEventsFlags flags = dialog && dialog->cancelOffered()
        ? QEventLoop::AllEvents
        : QEventLoop::ExcludeUserInputEvents;
    QEventLoop loop;
    const auto take = [this, &step](const StepChannel::Report& r) { takeStepReport(step, r); };
    if (dialog)
        dialog->stepStarted();
    // The dialog is told what the step reported, and looks at its "Cancelar",
    // at every look; the step's end wakes the loop at once.
    QTimer look;
    look.setInterval(kStepLookMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        step.takeReports(take);
        if (dialog)
            dialog->stepLook();
        if (waitCancelRequested() || applicationEndRequested())
            step.requestCancel();
        if (step.ended())
            loop.quit();
    });
    look.start();
    step.whenEnded([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    if (!step.ended())
        loop.exec(flags);
    step.whenEnded({});
    look.stop();
    // Left before the step ended: the program is ending (every loop of the
    // main thread is told to leave), and the step is stopped at its next
    // look; LongStep waits for it.
    if (!step.ended())
        step.requestCancel();
    step.takeReports(take);
    if (dialog)
        dialog->stepEnded();
    if (ownDialog && dialog && dialog == TfrmAguardeVista::frmAguardeVista)
        waitClose();
}

// There is no way back to attended mode. The hook may be empty: message() tests it before the
// call.
void QtDialogService::setUnattended(std::function<void(QMessageBox&)> onMessageShown)
{
    unattended_ = true;
    onUnattendedMessage_ = std::move(onMessageShown);
}

} // namespace vx
