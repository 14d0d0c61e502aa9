// What the screen shows, read back from the X server (run under Xvfb, with a
// window manager of the test's own that maps windows late, as a desktop's
// does): the wait dialog painted while a step keeps the thread busy, and the
// captions as the window system gets them.
#include "dialogs/DialogService.h"
#include "shell/FrmAguardeVista.h"
#include "shell/FrmAjuda.h"
#include "shell/QtDialogService.h"
#include "shell/VerixanApplication.h"
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>
#include <xcb/xcb.h>

using namespace vx;

namespace {

// The share of pixels of two pictures of the same size that look alike.
double likeness(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    qint64 alike = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) < 48)
                ++alike;
        }
    return double(alike) / double(a.width() * a.height());
}

// What the screen holds where the widget is (not what the widget would paint).
QImage onScreen(QWidget* w)
{
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The caption the window system holds for a window (as the desktop shows it).
QString systemCaption(QWidget* w)
{
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_NAME")});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A window manager that takes its time, as a real desktop's does: each new
// window appears only some time after the program asked for it.
class SlowWindowManager {
public:
    explicit SlowWindowManager(int delayMs)
        : delayMs_(delayMs)
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask));
        if (error) {
            free(error);
            return;
        }
        running_ = true;
        thread_ = std::thread([this] { run(); });
    }
    ~SlowWindowManager()
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
        xcb_disconnect(connection_);
    }
    bool active() const { return running_; }

private:
    void run()
    {
        while (running_) {
            xcb_generic_event_t* e = xcb_poll_for_event(connection_);
            if (!e) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            switch (e->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
                xcb_map_window(connection_, w);
                xcb_flush(connection_);
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                auto* r = reinterpret_cast<xcb_configure_request_event_t*>(e);
                uint32_t values[7];
                int n = 0;
                uint16_t mask = 0;
                auto add = [&](uint16_t bit, uint32_t v) {
                    if (r->value_mask & bit) {
                        mask |= bit;
                        values[n++] = v;
                    }
                };
                add(XCB_CONFIG_WINDOW_X, uint32_t(r->x));
                add(XCB_CONFIG_WINDOW_Y, uint32_t(r->y));
                add(XCB_CONFIG_WINDOW_WIDTH, r->width);
                add(XCB_CONFIG_WINDOW_HEIGHT, r->height);
                add(XCB_CONFIG_WINDOW_BORDER_WIDTH, r->border_width);
                add(XCB_CONFIG_WINDOW_SIBLING, r->sibling);
                add(XCB_CONFIG_WINDOW_STACK_MODE, r->stack_mode);
                xcb_configure_window(connection_, r->window, mask, values);
                xcb_flush(connection_);
                break;
            }
            default: break;
            }
            free(e);
        }
    }

    int delayMs_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

} // namespace

class TstScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (the test runs under Xvfb)");
    }

    // The step shows the dialog, then keeps the thread busy: the screen must
    // already hold the dialog's picture, and each new caption.
    void waitDialogIsOnScreenDuringALongStep()
    {
        SlowWindowManager manager(300);
        QVERIFY(manager.active());
        QtDialogService service;
        installDialogService(&service);
        QWidget main;
        main.resize(900, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        dialogs().waitShow(QStringLiteral("Carregando XML..."));
        QThread::msleep(800); // the step, busy
        TfrmAguardeVista* wait = TfrmAguardeVista::frmAguardeVista;
        QVERIFY(wait);
        const double first = likeness(onScreen(wait), wait->grab().toImage().convertToFormat(QImage::Format_RGB32));

        dialogs().waitCaption(QStringLiteral("Validando..."));
        dialogs().waitProgress(30, 100, QStringLiteral("Lendo as contas do arquivo..."));
        QThread::msleep(400);
        const double later = likeness(onScreen(wait), wait->grab().toImage().convertToFormat(QImage::Format_RGB32));
        dialogs().waitClose();
        installDialogService(nullptr);
        QVERIFY2(first > 0.97, qPrintable(QString::number(first)));
        QVERIFY2(later > 0.97, qPrintable(QString::number(later)));
    }

    // Captions reach the window system as the program writes them.
    void captionsAsWritten()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xprop not installed");
        TFrmAjuda help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(systemCaption(&help), QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Ajuda\""));

        MessageBoxRequest r;
        r.text = QStringLiteral("Informe o próximo arquivo!");
        r.caption = QStringLiteral("Atenção");
        std::unique_ptr<QMessageBox> box(QtDialogService::buildMessageBox(r, nullptr));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(systemCaption(box.get()), QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Atenção\""));
    }
};

int main(int argc, char** argv)
{
    VerixanApplication app(argc, argv);
    TstScreen t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_screen.moc"
