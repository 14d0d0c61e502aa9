// The program on a desktop: how it ends (the ending signals, a request to
// end made inside a step). The signals are sent to the real program, run as
// a child process against a test installation.
#include "core/ProgramFolder.h"
#include "dialogs/DialogService.h"
#include "shell/QtDialogService.h"
#include "shell/VerixanApplication.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace vx;

namespace {

// Whether the process has the file open (the embedded engine holds the database).
bool holdsFile(qint64 pid, const QString& fileName)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList entries = QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    for (const QString& e : entries)
        if (QFile::symLinkTarget(fds + QLatin1Char('/') + e).endsWith(fileName))
            return true;
    return false;
}

// Whether the process's main thread waits for events, as its event loop does
// between them: asleep in poll or ppoll (/proc gives the call a thread sleeps in).
bool waitsForEvents(qint64 pid)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const long number = call.readAll().split(' ').value(0).trimmed().toLong(&ok);
#ifdef SYS_poll
    if (ok && number == SYS_poll)
        return true;
#endif
    return ok && number == SYS_ppoll;
}

} // namespace

class TstDesktop : public QObject {
    Q_OBJECT

private slots:
    void endingSignalsEndTheProgram_data()
    {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void endingSignalsEndTheProgram()
    {
        QFETCH(int, sig);
        QTemporaryDir dir;
        const QString program = test::makeInstallation(dir.path());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(VERIXAN_BINARY_ROOT "/bin/verixduo"), {QStringLiteral("--pasta-programa"), program});
        QVERIFY(p.waitForStarted());
        // Up and reading its database (the engine and its handlers loaded),
        // then waiting in its main loop: its start-up is over.
        auto started = [&p] {
            return holdsFile(p.processId(), QStringLiteral("KORU2024.FDB")) && waitsForEvents(p.processId());
        };
        QElapsedTimer waited;
        waited.start();
        while (!started() && waited.elapsed() < 60000 && p.state() == QProcess::Running)
            QTest::qWait(20);
        QVERIFY2(started(), p.readAll().constData());

        ::kill(pid_t(p.processId()), sig);
        const bool ended = p.waitForFinished(10000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(ended, "the program went on after the signal");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + sig);
    }

    // Asked to end while it waits for a local server that took the connection
    // and never answers: it ends at once, not when the wait gives up.
    void endingSignalEndsAWaitForASilentServer()
    {
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        QVERIFY(listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0
                && listen(listener, 4) == 0
                && getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) == 0);
        QTemporaryDir dir;
        const QString program = test::makeInstallation(dir.path());
        test::writeFile(program + QStringLiteral("VERIXAN.INI"),
                        QStringLiteral("[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\nServidorLocal=127.0.0.1/%1\r\n")
                            .arg(ntohs(addr.sin_port))
                            .toUtf8());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(VERIXAN_BINARY_ROOT "/bin/verixduo"), {QStringLiteral("--pasta-programa"), program});
        QVERIFY(p.waitForStarted());
        // Taken, never answered: the program now waits for the server.
        int peer = -1;
        QElapsedTimer waited;
        waited.start();
        while (peer < 0 && waited.elapsed() < 60000 && p.state() == QProcess::Running) {
            peer = accept(listener, nullptr, nullptr);
            if (peer < 0)
                QTest::qWait(20);
        }
        QVERIFY2(peer >= 0, p.readAll().constData());

        ::kill(pid_t(p.processId()), SIGTERM);
        const bool ended = p.waitForFinished(30000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        close(peer);
        close(listener);
        QVERIFY2(ended, "the program did not end after the signal");
        // Ended by the signal itself, in the wait: a program that waited the
        // server out would have gone on to the embedded engine and ended
        // later through its main loop, with status 128 + SIGTERM.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    }

    // A step asks the application to end, then asks a question: the
    // question is shown and answered, and the loop ends after the step.
    void endRequestWaitsForTheStepToEnd()
    {
        QtDialogService service;
        installDialogService(&service);
        MsgAnswer answer = MsgAnswer::Cancel;
        bool boxShown = false;
        // Answers the question once its box is up.
        QTimer answerer;
        answerer.setInterval(10);
        connect(&answerer, &QTimer::timeout, qApp, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answerer.stop();
                boxShown = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        QTimer::singleShot(0, qApp, [&] {
            dialogs().requestApplicationEnd();
            dialogs().processMessages(); // the step lets pending messages run
            answerer.start();
            MessageBoxRequest q;
            q.text = QStringLiteral("Deseja realmente Limpar os Dados?");
            q.buttons = MsgButtons::YesNo;
            q.defaultAnswer = MsgAnswer::No;
            answer = dialogs().message(q);
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        const int code = QApplication::exec();
        installDialogService(nullptr);
        QCOMPARE(code, 0); // ended by the request, not by the guard
        QVERIFY(boxShown);
        QCOMPARE(answer, MsgAnswer::Yes);
    }
};

int main(int argc, char** argv)
{
    VerixanApplication app(argc, argv);
    TstDesktop t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_desktop.moc"
