/*
 * Builds the main frame, with a header, a toolbar, an MDI area and a status bar, then connects to
 * the database while still inside the constructor. Three toolbar buttons go through ABRE, which
 * closes the open child window before it creates the next, so switching stops when that child
 * refuses to close. The exit button and closeEvent share closeOpenChild and askToEnd but call them
 * in opposite order. A failed connection does not throw out of the constructor: it shows a message
 * and asks the dialog service for the application's end, which closeEvent later accepts without a
 * question.
 */
#include "shell/FrmCompara.h"
#include "forms/GuardedSlot.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/DialogService.h"
#include "errors/TfrmAppException.h"
#include "forms/ComparisonWindows.h"
#include "ini/FileNameLookup.h"
#include "os/ProgramFile.h"
#include "forms/FrmConferenciaView.h"
#include "shell/ClockPane.h"
#include "shell/FrmAjuda.h"
#include "shell/MarqueePane.h"
#include "shell/ShellPictures.h"
#include "shell/UserLocale.h"
#include "shell/VersionInfo.h"
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx {

// Set by the constructor and cleared by the destructor, so it is null whenever no frame exists.
TFrmCompara* TFrmCompara::FrmCompara = nullptr;

namespace {

// Keeps a window's drawing suspended for one step, on every exit path.
class DrawingSuspended {
public:
    // The widget must outlive this object. The destructor turns updates on whatever their state
    // was before, so two of these must not be nested on one widget: the inner one would end the
    // suspension early.
    explicit DrawingSuspended(QWidget* w)
        : w_(w)
    {
        w_->setUpdatesEnabled(false);
    }
    ~DrawingSuspended() { w_->setUpdatesEnabled(true); }
    // A copy would turn drawing back on when it went out of scope, while the original was still
    // meant to hold it off.
    DrawingSuspended(const DrawingSuspended&) = delete;
    DrawingSuspended& operator=(const DrawingSuspended&) = delete;

private:
    QWidget* w_;
};

// The user's long time format without the time-zone name that Qt adds to it.
QString longTimeFormat()
{
    // Drops each "t" outside single quotes and keeps quoted text whole: "HH:mm:ss t" becomes
    // "HH:mm:ss " and, trimmed, "HH:mm:ss". A doubled quote flips the flag twice and so leaves the
    // state as it was.
    QString format = UserLocale::get().timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}

// A width of 0 leaves the pane free to stretch, as SpCli does; a positive width fixes it. The
// parent owns the pane.
QLabel* statusPane(QWidget* parent, const char* name, int width)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (width > 0)
        pane->setFixedWidth(width);
    return pane;
}

} // namespace

// The order matters: FormCreate comes last because it writes to the status panes and the title,
// and buildStatusBar must have created those panes by then.
TFrmCompara::TFrmCompara(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmCompara"));
    setWindowTitle(QStringLiteral("FrmCompara"));
    setWindowIcon(ShellPictures::toolbarImage(0));
    // Set before FormCreate runs, so code reached from there already finds the frame.
    FrmCompara = this;

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(buildHeader());
    topLayout->addWidget(buildToolbar());
    // Header and toolbar sit together in the place of the menu bar, which keeps them above the MDI
    // area at full width. The main window takes ownership of the container.
    setMenuWidget(top);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(171, 171, 171));
    setCentralWidget(mdiArea);

    setStatusBar(buildStatusBar());

    // The height adds header 65, toolbar 47, work area 625 and status bar 19, which makes 756. A
    // taller status bar font takes its extra height from the work area.
    resize(1084, 65 + 47 + 625 + 19);
    // Centres on the part of the screen that taskbars leave free. With 1920 x 1040 free at the
    // origin the centres are (959, 519) and (541, 377), so the window goes to (418, 142).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TFrmCompara::~TFrmCompara()
{
    // A frame created later may have taken over the pointer; destroying an older one must not
    // clear it.
    if (FrmCompara == this)
        FrmCompara = nullptr;
}

// The banner keeps its picture's width and the right panel its 222 pixels; TIT has the only
// stretch in the row and takes what is left.
QWidget* TFrmCompara::buildHeader()
{
    RzPanel1 = new QWidget(this);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setFixedHeight(65);
    RzPanel1->setAutoFillBackground(true);
    QPalette teal = RzPanel1->palette();
    teal.setColor(QPalette::Window, ShellPictures::teal());
    RzPanel1->setPalette(teal);
    auto* outer = new QHBoxLayout(RzPanel1);
    outer->setContentsMargins(0, 0, 0, 0);

    painel2 = new QWidget(RzPanel1);
    painel2->setObjectName(QStringLiteral("painel2"));
    auto* row = new QHBoxLayout(painel2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addWidget(painel2);

    Image1 = new QLabel(painel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ShellPictures::banner(430, 65));
    row->addWidget(Image1);

    TIT = new QLabel(painel2);
    TIT->setObjectName(QStringLiteral("TIT"));
    QFont bold = TIT->font();
    bold.setBold(true);
    TIT->setFont(bold);
    TIT->setStyleSheet(QStringLiteral("color: white;"));
    TIT->setAlignment(Qt::AlignCenter);
    row->addWidget(TIT, 1);

    auto* right = new QWidget(painel2);
    right->setObjectName(QStringLiteral("painelDireito"));
    right->setFixedWidth(222);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // black set below would not show.
    right->setAutoFillBackground(true);
    QPalette black = right->palette();
    black.setColor(QPalette::Window, Qt::black);
    right->setPalette(black);
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(8, 2, 8, 2);
    Image2 = new QLabel(right);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(ShellPictures::emblem(52));
    rightRow->addWidget(Image2);
    rightRow->addStretch(1);

    btnsair = new QToolButton(right);
    btnsair->setObjectName(QStringLiteral("btnsair"));
    btnsair->setProperty("Tag", 99);
    btnsair->setAutoRaise(true);
    btnsair->setFixedSize(47, 61);
    btnsair->setIcon(ShellPictures::exitGlyph());
    btnsair->setIconSize(QSize(36, 36));
    btnsair->setCursor(Qt::PointingHandCursor);
    btnsair->setToolTip(QStringLiteral("Sair"));
    // A click leaves the keyboard focus where it was, in the open child window.
    btnsair->setFocusPolicy(Qt::NoFocus);
    // The white glyph stays on the black panel when the pointer is over it
    // (the style's own hover would light the button up behind the glyph).
    btnsair->setStyleSheet(QStringLiteral(
        "QToolButton#btnsair { border: 1px solid transparent; border-radius: 3px; background: transparent; }"
        "QToolButton#btnsair:hover { border-color: rgb(0,128,128); background: rgb(38,52,52); }"
        "QToolButton#btnsair:pressed { background: rgb(0,80,80); }"));
    connect(btnsair, &QToolButton::clicked, this, guardedSlot(this, &TFrmCompara::btnsairClick));
    rightRow->addWidget(btnsair);
    row->addWidget(right);
    return RzPanel1;
}

QToolBar* TFrmCompara::buildToolbar()
{
    RzToolbar1 = new QToolBar(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setMovable(false);
    RzToolbar1->setFloatable(false);
    RzToolbar1->setFixedHeight(47);
    RzToolbar1->setIconSize(QSize(32, 32));
    RzToolbar1->setStyleSheet(QStringLiteral(
        "QToolBar#RzToolbar1 { border: none; border-top: 2px groove rgb(160,160,160);"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(250,252,252), stop:1 rgb(214,226,226));"
        " spacing: 2px; padding: 1px 4px; }"
        "QToolBar#RzToolbar1 QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 1px; }"
        "QToolBar#RzToolbar1 QToolButton:hover { border-color: rgb(0,128,128); background: rgba(192,220,192,160); }"
        "QToolBar#RzToolbar1 QToolButton:pressed { background: rgb(192,220,192); }"));

    // The button's width is worked out after its text, icon and style are set, because the size
    // hint depends on them. A designed width of 135 with a hint of 140 gives 146; with a hint of
    // 120 it stays 135.
    auto makeButton = [this](const char* name, const QString& caption, int width, int image) {
        auto* b = new QToolButton(RzToolbar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(ShellPictures::toolbarImage(image));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The designed widths fit the designed font; a wider font widens the button.
        b->setFixedSize(std::max(width, b->sizeHint().width() + 6), 40);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        RzToolbar1->addWidget(b);
        return b;
    };
    RzToolButton1 = makeButton("RzToolButton1", QStringLiteral("Contas Contábeis"), 135, 0);
    RzToolButton2 = makeButton("RzToolButton2", QStringLiteral("Contas Correntes"), 135, 0);
    // The order of these calls is the order on the toolbar, so this button stands third, before
    // the help button, despite its number.
    RzToolButton4 = makeButton("RzToolButton4", QStringLiteral("Conferência"), 135, 0);
    RzToolButton4->setToolTip(QStringLiteral("Conferência Balancete x Conta Corrente"));
    RzToolButton3 = makeButton("RzToolButton3", QStringLiteral("Ajuda"), 87, 1);
    connect(RzToolButton1, &QToolButton::clicked, this, guardedSlot(this, &TFrmCompara::RzToolButton1Click));
    connect(RzToolButton2, &QToolButton::clicked, this, guardedSlot(this, &TFrmCompara::RzToolButton2Click));
    connect(RzToolButton3, &QToolButton::clicked, this, guardedSlot(this, &TFrmCompara::RzToolButton3Click));
    connect(RzToolButton4, &QToolButton::clicked, this, guardedSlot(this, &TFrmCompara::RzToolButton4Click));
    return RzToolbar1;
}

QStatusBar* TFrmCompara::buildStatusBar()
{
    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    RzStatusBar1->setSizeGripEnabled(false);
    // Keeps the designed 19 pixels unless the font needs more: a font height of 13 gives 19, one
    // of 16 gives 22.
    RzStatusBar1->setFixedHeight(std::max(19, RzStatusBar1->fontMetrics().height() + 6));
    RzStatusBar1->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));

    RzMarqueeStatus1 = new MarqueePane(QStringLiteral("Norvale SC Ltda - Software"), RzStatusBar1);
    RzMarqueeStatus1->setObjectName(QStringLiteral("RzMarqueeStatus1"));
    RzMarqueeStatus1->setFixedWidth(159);
    SpExerc = statusPane(RzStatusBar1, "SpExerc", 100);
    RzClockStatus1 = new ClockPane(RzStatusBar1);
    RzClockStatus1->setObjectName(QStringLiteral("RzClockStatus1"));
    RzClockStatus1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The width is fixed once, from the hint at this moment, so the text that changes every second
    // cannot push the neighbouring panes about.
    RzClockStatus1->setFixedWidth(std::max(116, RzClockStatus1->sizeHint().width() + 8));
    SpVrs = statusPane(RzStatusBar1, "SpVrs", 100);
    SpCli = statusPane(RzStatusBar1, "SpCli", 0);

    // Permanent widgets stay visible when the status bar shows a temporary message. They appear in
    // the order added, and the stretch of 1 gives SpCli the remaining width.
    RzStatusBar1->addPermanentWidget(RzMarqueeStatus1);
    RzStatusBar1->addPermanentWidget(SpExerc);
    RzStatusBar1->addPermanentWidget(RzClockStatus1);
    RzStatusBar1->addPermanentWidget(SpVrs);
    RzStatusBar1->addPermanentWidget(SpCli, 1);
    return RzStatusBar1;
}

// A moment at exactly midnight gives the date alone; one millisecond later the time is added after
// a space.
QString TFrmCompara::dateTimeText(const QDateTime& moment)
{
    QLocale locale = UserLocale::get();
    QString text = locale.toString(moment.date(), locale.dateFormat(QLocale::ShortFormat));
    if (moment.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(moment.time(), longTimeFormat());
    return text;
}

// Lists the folder and compares names without regard to case, so the program file is found on a
// case-sensitive file system too, even when hidden. The date is the file's last modification. An
// empty result means no such file, and FormCreate then keeps the plain title.
QString TFrmCompara::datedCaption(const QString& programFolder)
{
    const QString programFile = QString::fromUtf8(os::desktopProgramFileName());
    const QFileInfoList files = QDir(programFolder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (file.fileName().compare(programFile, Qt::CaseInsensitive) != 0)
            continue;
        return QStringLiteral("KORU 8.0 - COMPARA 2 XMLs - AUDESP - Atualizado dia ")
            + dateTimeText(file.lastModified()) + QStringLiteral(" - Versão: ") + VersionInfo::VERSAO_EXE();
    }
    return {};
}

void TFrmCompara::FormCreate()
{
    QString caption = datedCaption(ProgramFolder::path());
    if (!caption.isEmpty())
        setWindowTitle(caption);

    TDM* dm = DM();
    try {
        // Thrown only to reach the catch below, so a missing data module gets the same message and
        // end request as a failed connection.
        if (!dm)
            throw ConnectionError("data module missing");
        dm->openConnection();
    } catch (...) {
        // The error itself is not shown: the before-connect step has already
        // said what is wrong with the settings or the database file.
        MessageBoxRequest r;
        r.text = QStringLiteral("Erro ao Efetuar a Conexao com a Base de Dados!");
        r.caption = QStringLiteral("Erro");
        r.icon = MsgIcon::Error;
        dialogs().message(r);
        // This only records the request: the constructor carries on, and the second attempt below
        // still runs.
        dialogs().requestApplicationEnd();
    }

    // Runs also after a failed connection: re-opening the entity table tries
    // the connection once more, and its error goes to the exception handler.
    try {
        // Leaves the whole function, so the settings-file check at its end is not reached either.
        if (!dm)
            return;
        // Closed first so that the open that follows reads the table afresh. The panes are filled
        // only after it succeeds; if it throws, they stay empty.
        dm->closeCliente();
        dm->openCliente();
        SpExerc->setText(QStringLiteral("Exerc: ") + dm->clienteField(QStringLiteral("MEXER")));
        SpVrs->setText(QStringLiteral("Vrs: ") + VersionInfo::VERSAO_EXE());
        SpCli->setText(QStringLiteral("Liberado para ") + dm->clienteField(QStringLiteral("CLNT1")));
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
    // Read after both attempts, so a request made during either one counts.
    if (dialogs().applicationEndRequested())
        tellMissingSettingsFile();
}

void TFrmCompara::tellMissingSettingsFile()
{
    // The boxes above speak of the database; the cause is often the missing
    // settings file, which this one last box names with the folder searched.
    const QString folder = ProgramFolder::path();
    // When the file is there the failure has some other cause, and the earlier messages stand
    // alone.
    if (FileNameLookup::exists(folder, QStringLiteral("KORU.INI")))
        return;
    MessageBoxRequest r;
    r.text = QStringLiteral("Arquivo de configuração KORU.INI não encontrado. Procurado em: %1")
                 .arg(QDir::toNativeSeparators(folder));
    r.caption = QStringLiteral("Erro");
    r.icon = MsgIcon::Error;
    dialogs().message(r);
}

// Returns the child that counts as open, or null. Hidden ones are passed over because a closed
// subwindow can stay in the list until its deferred deletion runs.
QMdiSubWindow* TFrmCompara::openChild() const
{
    QMdiSubWindow* sub = mdiArea->currentSubWindow();
    if (sub && !sub->isHidden())
        return sub;
    // With another application in front no child is "current"; the open one
    // still counts.
    const auto list = mdiArea->subWindowList();
    for (QMdiSubWindow* s : list)
        if (!s->isHidden())
            return s;
    return nullptr;
}

// The three results let callers differ: ABRE and closeEvent stop only at KeptOpen, while
// btnsairClick goes on only at NoneOpen.
TFrmCompara::ChildClosing TFrmCompara::closeOpenChild()
{
    // A guarded pointer, because closing may destroy the subwindow; it then reads as null instead
    // of dangling.
    QPointer<QMdiSubWindow> sub = openChild();
    if (!sub)
        return ChildClosing::NoneOpen;
    // A window with changes not saved asks first; cancelled, it stays.
    if (!sub->close() && sub && !sub->isHidden())
        return ChildClosing::KeptOpen;
    // Destroys the child now instead of at the next pass of the event loop, so the old window is
    // gone before ABRE creates another. If closing already destroyed it, the pointer is null and
    // the delete does nothing.
    delete sub.data();
    return ChildClosing::Closed;
}

void TFrmCompara::ABRE(WindowFactory create, QPointer<QWidget>& reference)
{
    // Comes before drawing is suspended, so the frame still repaints while the child asks about
    // unsaved changes.
    if (closeOpenChild() == ChildClosing::KeptOpen)
        return;
    DrawingSuspended suspended(this);
    QWidget* window = create(DM(), nullptr);
    // The reference is a guarded pointer to the inner widget and becomes null by itself when that
    // widget is destroyed.
    reference = window;
    // The window was created without a parent; from here the subwindow owns it, and deleting the
    // subwindow deletes both.
    QMdiSubWindow* sub = mdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(ShellPictures::toolbarImage(0));
    sub->showMaximized();
    window->show();
}

// Pressing the button while its own window is open closes that window and builds a new one; the
// existing window is not reused.
void TFrmCompara::RzToolButton1Click()
{
    ABRE(&createFrmContabil, FrmContabil);
}

void TFrmCompara::RzToolButton2Click()
{
    ABRE(&createFrmCorrenteMes, FrmCorrenteMes);
}

void TFrmCompara::RzToolButton4Click()
{
    ABRE(&createFrmConferencia, FrmConferencia);
}

void TFrmCompara::RzToolButton3Click()
{
    // Lives on the stack and runs modally, so a new dialog is built for each click and destroyed
    // when it closes.
    TFrmAjuda help(this);
    help.exec();
}

bool TFrmCompara::askToEnd()
{
    MessageBoxRequest r;
    r.text = QStringLiteral("Deseja Finalizar o Módulo?");
    r.caption = QStringLiteral("Atenção");
    r.icon = MsgIcon::None;
    r.buttons = MsgButtons::YesNo;
    // Pressing Enter at once keeps the program running; any answer other than Yes counts as a
    // refusal.
    r.defaultAnswer = MsgAnswer::No;
    return dialogs().message(r) == MsgAnswer::Yes;
}

void TFrmCompara::btnsairClick()
{
    // With a child open, a click deals only with that child, whether it closes or stays. The
    // question about ending comes at a later click, once none is open.
    if (closeOpenChild() != ChildClosing::NoneOpen)
        return;
    if (askToEnd())
        dialogs().requestApplicationEnd();
}

// Unlike the exit button, one close request goes through both steps. Answering No to the first
// question skips closeOpenChild, so the child stays untouched; a child kept open after a Yes also
// keeps the frame open.
void TFrmCompara::closeEvent(QCloseEvent* event)
{
    // Closing the frame ends the program: the same question as the exit
    // button, then the open window's own question about changes not saved.
    if (dialogs().applicationEndRequested())
        event->accept();
    else if (askToEnd() && closeOpenChild() != ChildClosing::KeptOpen)
        event->accept();
    else
        event->ignore();
}

} // namespace vx
