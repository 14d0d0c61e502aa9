#pragma once
// The main window: a frame whose client area holds the one open comparison
// window, under a header band with the exit button and a toolbar with the
// commands, over a status bar with the working year, version and entity.
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace vx {

class ClockPane;
class MarqueePane;
class TDM;

class TFrmCompara : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    explicit TFrmCompara(QWidget* parent = nullptr);
    ~TFrmCompara() override;

    // The one main window, or null.
    static TFrmCompara* FrmCompara;

    // --- header band -------------------------------------------------------
    QWidget* RzPanel1 = nullptr;
    QWidget* painel2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* TIT = nullptr;
    QToolButton* btnsair = nullptr;
    // --- toolbar -------------------------------------------------------------
    QToolBar* RzToolbar1 = nullptr;
    QToolButton* RzToolButton1 = nullptr; // "Contas Contábeis"
    QToolButton* RzToolButton2 = nullptr; // "Contas Correntes"
    QToolButton* RzToolButton4 = nullptr; // "Conferência"
    QToolButton* RzToolButton3 = nullptr; // "Ajuda"
    // --- status bar ----------------------------------------------------------
    QStatusBar* RzStatusBar1 = nullptr;
    MarqueePane* RzMarqueeStatus1 = nullptr;
    QLabel* SpExerc = nullptr;
    ClockPane* RzClockStatus1 = nullptr;
    QLabel* SpVrs = nullptr;
    QLabel* SpCli = nullptr;
    // --- frame -----------------------------------------------------------------
    QMdiArea* mdiArea = nullptr;

    // Shared references to the comparison windows (null when not open).
    QPointer<QWidget> FrmContabil;
    QPointer<QWidget> FrmCorrenteMes;
    QPointer<QWidget> FrmConferencia;

    using WindowFactory = QWidget* (*)(TDM* dataModule, QWidget* parent);

    void FormCreate();
    // Opens a window made by `create` inside the frame, maximized, and stores
    // it in `reference`; the window open before is closed and freed first.
    // Nothing opens when that window stays open (the user cancelled closing it).
    void ABRE(WindowFactory create, QPointer<QWidget>& reference);
    void RzToolButton1Click();
    void RzToolButton2Click();
    void RzToolButton3Click();
    // "Conferência": the ledger file against its current-account file.
    void RzToolButton4Click();
    void btnsairClick();

    // The open comparison window's frame, when one is open and visible.
    QMdiSubWindow* openChild() const;
    // Closes and frees the open comparison window, which may first ask about
    // its changes not saved.
    enum class ChildClosing { NoneOpen, Closed, KeptOpen };
    ChildClosing closeOpenChild();

    // The caption made from the program file found in `programFolder`
    // ("VERIXDUO.EXE" on Windows, "verixduo" elsewhere, in any case), or empty
    // when the folder does not hold it.
    static QString datedCaption(const QString& programFolder);
    // A moment in the user's short date format and long time format; the
    // time is left out at exactly midnight.
    static QString dateTimeText(const QDateTime& moment);

    // The question of the exit button, asked also when the window is closed
    // by its title bar; true when the user wants to end.
    static bool askToEnd();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tellMissingSettingsFile();
    QWidget* buildHeader();
    QToolBar* buildToolbar();
    QStatusBar* buildStatusBar();
};

} // namespace vx
