// Times "Inserir Dados" of one file in a comparison window on screen, as a
// user does it: the window built as the main window builds it, on the real
// dialog service (messages answered unattended), against an installation
// folder. Also tells the longest time the window's event loop went without
// a pass while the file went in (a timer that fires at every pass), and how
// many times the wait dialog was painted.
//
//   verix-window-insert contabil|corrente PASTA_DO_PROGRAMA ARQUIVO.xml
#include "comparison/ComparisonWindow.h"
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "forms/ComparisonView.h"
#include "forms/ComparisonWindows.h"
#include "shell/FrmAguardeVista.h"
#include "shell/QtDialogService.h"
#include "shell/Startup.h"
#include "shell/VerixanApplication.h"
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace vx;

namespace {

// Counts the paints of the wait dialog, whichever one is up.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched == TfrmAguardeVista::frmAguardeVista)
            ++paints;
        return QObject::eventFilter(watched, e);
    }
};

// The real service, telling on standard error (with VERIX_STEPS set) when
// each wait caption came, to see where the time goes.
class TimedService : public QtDialogService {
public:
    QElapsedTimer clock;
    bool tell = qEnvironmentVariableIsSet("VERIX_STEPS");
    void waitShow(const QString& caption) override
    {
        note(caption);
        QtDialogService::waitShow(caption);
    }
    void waitCaption(const QString& caption) override
    {
        note(caption);
        QtDialogService::waitCaption(caption);
    }
    void waitClose() override
    {
        note(QStringLiteral("(fechado)"));
        QtDialogService::waitClose();
    }

private:
    void note(const QString& what)
    {
        if (tell && clock.isValid())
            std::fprintf(stderr, "%8.3f %s\n", double(clock.nsecsElapsed()) / 1e9, what.toUtf8().constData());
    }
};

} // namespace

int main(int argc, char** argv)
{
    Startup::useBrazilianDatesWithoutLocale();
    VerixanApplication app(argc, argv);
    if (argc != 4 || (std::strcmp(argv[1], "contabil") != 0 && std::strcmp(argv[1], "corrente") != 0)) {
        std::fprintf(stderr, "uso: verix-window-insert contabil|corrente PASTA_DO_PROGRAMA ARQUIVO.xml\n");
        return 2;
    }
    ProgramFolder::setOverride(QString::fromLocal8Bit(argv[2]));
    const QString file = QString::fromLocal8Bit(argv[3]);
    TimedService service;
    DialogServiceScope installed(service);
    QStringList said;
    service.setUnattended([&said](QMessageBox& box) { said << box.text(); });

    TDM dm;
    dm.openConnection();
    std::unique_ptr<QWidget> window(std::strcmp(argv[1], "contabil") == 0 ? createFrmContabil(&dm, nullptr)
                                                                          : createFrmCorrenteMes(&dm, nullptr));
    auto* view = qobject_cast<ComparisonView*>(window.get());
    if (!view) {
        std::fprintf(stderr, "janela sem a vista de comparação\n");
        return 2;
    }
    window->resize(1084, 760);
    window->show();
    QCoreApplication::processEvents();

    // VERIX_PLAIN: the time alone, without the timer and the counting.
    const bool plain = qEnvironmentVariableIsSet("VERIX_PLAIN");
    PaintCounter counter;
    if (!plain)
        app.installEventFilter(&counter);
    QElapsedTimer sincePass;
    long long longestGapMs = 0;
    long long passes = 0;
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        ++passes;
        longestGapMs = std::max(longestGapMs, sincePass.elapsed());
        sincePass.start();
    });

    QElapsedTimer took;
    took.start();
    service.clock.start();
    sincePass.start();
    if (!plain)
        pass.start();
    view->insertFile(file);
    pass.stop();
    const double seconds = double(took.nsecsElapsed()) / 1e9;
    app.removeEventFilter(&counter);

    std::printf("inserir %.3fs, linhas %d, maior intervalo sem o laço de eventos %lld ms, passagens %lld, "
                "pinturas do aguarde %d\n",
                seconds, view->logic().CdsCompara.recordCount(), longestGapMs, passes, counter.paints);
    for (const QString& text : said)
        std::fprintf(stderr, "mensagem: %s\n", text.toUtf8().constData());
    return view->logic().CdsCompara.recordCount() > 0 ? 0 : 1;
}
