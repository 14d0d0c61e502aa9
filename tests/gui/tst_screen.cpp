// What the screen shows, read back from the window system (run under Xvfb:
// on X with a window manager of the test's own that maps windows late, as a
// desktop's does; the Windows build under Wine on the same server): the wait
// dialog painted while a step keeps the thread busy, and the captions as the
// window system gets them.
#include "dialogs/DialogService.h"
#include "shell/FrmAguardeVista.h"
#include "shell/FrmAjuda.h"
#include "shell/QtDialogService.h"
#include "shell/VerixanApplication.h"
#include "support/SlowWindowManager.h"
#include "support/SystemCaption.h"
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QThread>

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

} // namespace

class TstScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("xcb") && platform != QLatin1String("windows"))
            QSKIP("needs a screen: an X server (the test runs under Xvfb) or Windows'");
    }

    // The step shows the dialog, then keeps the thread busy: the screen must
    // already hold the dialog's picture, and each new caption.
    void waitDialogIsOnScreenDuringALongStep()
    {
        // Windows shows the windows itself; an X server, through the manager.
        test::SlowWindowManager manager(300);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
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
        if (!test::systemCaptionReadable())
            QSKIP("xprop not installed");
        TFrmAjuda help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(test::systemCaption(&help), QStringLiteral("Ajuda"));

        MessageBoxRequest r;
        r.text = QStringLiteral("Informe o próximo arquivo!");
        r.caption = QStringLiteral("Atenção");
        std::unique_ptr<QMessageBox> box(QtDialogService::buildMessageBox(r, nullptr));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(test::systemCaption(box.get()), QStringLiteral("Atenção"));
    }
};

int main(int argc, char** argv)
{
    VerixanApplication app(argc, argv);
    TstScreen t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_screen.moc"
