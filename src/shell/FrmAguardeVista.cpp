#include "shell/FrmAguardeVista.h"
#include "shell/ShellPictures.h"
#include <QApplication>
#include <QCoreApplication>
#include <QWindow>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace vx {

TfrmAguardeVista* TfrmAguardeVista::frmAguardeVista = nullptr;

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 100;
constexpr int kProgressPaintMs = 100; // at most ten repaints a second
constexpr int kExposeWaitMs = 1000;   // how long a newly shown dialog may take to appear
} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , glide_(kWidth)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ShellPictures::moneyGreen());
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // Background frame: a thin darker border so the borderless box stands out.
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, kWidth, kHeight);
    Img->setFrameStyle(QFrame::Box | QFrame::Plain);
    Img->setStyleSheet(QStringLiteral("QLabel#Img { border: 1px solid rgb(96,140,96); }"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(3, 2, 76, 77);
    Image1->setPixmap(ShellPictures::waitPicture(76, 77));
    Image1->setScaledContents(true);

    lblCaption = new QLabel(designCaption(), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(8, 35, 384, 19);
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    captionFont.setPointSize(12);
    lblCaption->setFont(captionFont);

    Lmens1 = new QLabel(QStringLiteral("..."), this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(81, 56, 298, 17);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(0, kHeight - 17, kWidth, 17);
    Progress->setTextVisible(false);
    Progress->hide();

    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setGeometry(kWidth - 96, 6, 90, 24);
    BtnCancelar->setFocusPolicy(Qt::StrongFocus);
    // The pointer shows the busy step everywhere but over the way out of it.
    BtnCancelar->setCursor(Qt::ArrowCursor);
    BtnCancelar->hide();
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmAguardeVista::requestCancel);

    centreOnScreen();
    frmAguardeVista = this;
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

QString TfrmAguardeVista::designCaption()
{
    return QStringLiteral("Aguarde...");
}

void TfrmAguardeVista::centreOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void TfrmAguardeVista::showOnScreen()
{
    show();
    raise();
    // The window system maps the window a little after it is asked to; a
    // picture painted before that is lost.
    QElapsedTimer waited;
    waited.start();
    QWindow* window = windowHandle();
    while (window && !window->isExposed() && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    paintOnScreen();
}

void TfrmAguardeVista::paintOnScreen()
{
    if (!isVisible())
        return;
    repaint();
    // Sends the painted picture on to the window system now; a step that can
    // be cancelled also lets the click on "Cancelar" (or Esc) in. The dialog
    // is modal then, so no other window takes input meanwhile.
    QCoreApplication::processEvents(cancelOffered_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::offerCancel()
{
    if (cancelOffered_)
        return;
    cancelOffered_ = true;
    cancelRequested_ = false;
    // Modality and activation take effect when a window is shown.
    const bool shown = isVisible();
    if (shown)
        hide();
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setFocusPolicy(Qt::StrongFocus);
    BtnCancelar->show();
    if (shown) {
        showOnScreen();
        activateWindow();
        BtnCancelar->setFocus();
    }
}

void TfrmAguardeVista::requestCancel()
{
    if (!cancelOffered_ || cancelRequested_)
        return;
    cancelRequested_ = true;
    BtnCancelar->setEnabled(false);
    Lmens1->setText(QStringLiteral("Cancelando..."));
}

void TfrmAguardeVista::setCaption(const QString& caption)
{
    lblCaption->setText(caption);
    paintOnScreen();
}

void TfrmAguardeVista::reportProgress(qint64 done, qint64 total, const QString& text, bool force)
{
    bool first = Progress->isHidden();
    if (!force && !first && !stepRunning_ && sinceProgressPaint_.isValid()
        && sinceProgressPaint_.elapsed() < kProgressPaintMs)
        return;
    stepMeasured_ = stepRunning_ && total > 0;
    if (total > 0) {
        // The bar works in per mille so that totals beyond int still fit.
        Progress->setRange(0, 1000);
        qint64 clamped = std::clamp<qint64>(done, 0, total);
        const int share = int(clamped * 1000 / total);
        if (stepRunning_) {
            glide_.told(share);
            Progress->setValue(glide_.shown());
        } else {
            Progress->setValue(share);
        }
    } else {
        Progress->setRange(0, 0); // busy indicator
        glide_.reset();
    }
    if (!text.isEmpty() && !cancelRequested_) {
        Lmens1->setText(fittedDetail(text));
        Lmens1->setToolTip(text);
    }
    Progress->show();
    sinceProgressPaint_.start();
    // The waiting loop of a step paints it at its next pass.
    if (stepRunning_)
        update();
    else
        paintOnScreen();
}

void TfrmAguardeVista::stepStarted()
{
    stepRunning_ = true;
    stepMeasured_ = false;
    glide_.reset();
}

void TfrmAguardeVista::stepLook()
{
    if (!stepRunning_)
        return;
    if (stepMeasured_) {
        if (glide_.look()) {
            Progress->setValue(glide_.shown());
            Progress->update(); // the bar skips a repaint for a move of less than one of its chunks
        }
        return;
    }
    // Called after the look has handed over the step's reports: a step that
    // reports its share at once never shows the busy bar.
    if (barBusy())
        return;
    Progress->setRange(0, 0);
    Progress->show();
}

void TfrmAguardeVista::stepEnded()
{
    if (stepMeasured_) {
        glide_.catchUp();
        Progress->setValue(glide_.shown());
        Progress->update();
    }
    stepRunning_ = false;
    stepMeasured_ = false;
    glide_.reset();
    // Nothing moves it any more. Hidden, it also ends the style's animation
    // of it at its next frame.
    if (barBusy())
        Progress->hide();
}

bool TfrmAguardeVista::barBusy() const
{
    return Progress->isVisibleTo(this) && Progress->minimum() == 0 && Progress->maximum() == 0;
}

QString TfrmAguardeVista::fittedDetail(const QString& text) const
{
    const QFontMetrics metrics(Lmens1->font());
    const int width = Lmens1->width();
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype cut = text.lastIndexOf(QStringLiteral(": "));
    if (cut > 0) {
        const QString figures = text.mid(cut);
        const int room = width - metrics.horizontalAdvance(figures);
        if (room > metrics.horizontalAdvance(QStringLiteral("Valida…")))
            return metrics.elidedText(text.left(cut), Qt::ElideRight, room) + figures;
        return metrics.elidedText(text.mid(cut + 2), Qt::ElideRight, width);
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

void TfrmAguardeVista::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!cursorSet_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    Progress->hide();
}

void TfrmAguardeVista::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent* event)
{
    if (cancelOffered_ && event->key() == Qt::Key_Escape)
        requestCancel();
    event->accept();
}

} // namespace vx
