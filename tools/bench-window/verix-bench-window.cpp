// Times the desktop program inserting one file into a comparison window:
//
//   verix-bench-window contabil|corrente ARQUIVO [--pasta-programa PASTA] [--sem-validar] [--etapas]
//
// Starts as the program does on the installation in PASTA (the data module,
// the main window), opens the ledger-account ("contabil") or current-account
// ("corrente") window from the toolbar and inserts ARQUIVO through the
// window's "Inserir Dados". Nobody is there to answer: every message box is
// answered with its default and its text goes to standard error, except the
// current-account window's question whether to validate the file, answered
// "Sim" (with --sem-validar, its default "Não"). With --etapas, each caption
// of the wait dialog goes to standard error with its time since the click
// ("etapa: 0.412 s Analisando..."). Prints one line of figures
// (scripts/bench-window.sh reads it):
//
//   parede=S cpu=S maior_intervalo=S inicio_maior_intervalo=S intervalos_100ms=N passagens=N
//   pinturas_aguarde=N maior_intervalo_pinturas=S inicio_maior_intervalo_pinturas=S memoria_max_mb=N
//   linhas=N mensagens=N
//
// wall and processor time of the insertion; the longest time the window
// thread's event loop went without a pass during it and when that began, how many such gaps
// exceeded 100 ms and how many passes there were; how many times the wait
// dialog was painted (what the user sees change: see LoopPassWatch), the
// longest time between two paints and when it began; the process's peak
// memory; the rows of the comparison afterwards; the message boxes shown.
// With --etapas, the caption shown when the longest time between two paints
// began goes to standard error too ("etapa: 1.930 s (maior intervalo entre
// pinturas, 0.052 s, em: Verificando Mês...)").
// The comparison is not saved and the installation is left as it was.
// Exit code 0 when the comparison has rows, 1 otherwise, 2 for a bad command
// line.
#include "BenchDialogService.h"
#include "LoopPassWatch.h"
#include "ProcessFigures.h"
#include "comparison/ComparisonWindow.h"
#include "core/ProgramFolder.h"
#include "data/DatasetRules.h"
#include "dialogs/DialogService.h"
#include "forms/ComparisonView.h"
#include "shell/FocusColour.h"
#include "shell/FrmCompara.h"
#include "shell/MainSession.h"
#include "shell/Startup.h"
#include "shell/VerixanApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

using namespace vx;

namespace {

void report(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Lets the windows lay out and paint before the timing starts.
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString seconds(double s)
{
    return QString::number(s, 'f', 3); // C-locale digits whatever the process locale
}

const QString kUsage =
    QStringLiteral("uso: verix-bench-window contabil|corrente ARQUIVO [--pasta-programa PASTA] [--sem-validar] "
                   "[--etapas]");

struct Options {
    QString kind;
    QString file;
    QString programFolder;
    bool validate = true;
    bool tellSteps = false;
    QString error;
};

Options parse(const QStringList& args)
{
    Options o;
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pasta-programa")) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("Falta a pasta depois de --pasta-programa.\n") + kUsage;
                return o;
            }
            o.programFolder = args[++i];
        } else if (args[i] == QLatin1String("--sem-validar")) {
            o.validate = false;
        } else if (args[i] == QLatin1String("--etapas")) {
            o.tellSteps = true;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("Opção desconhecida: %1\n").arg(args[i]) + kUsage;
            return o;
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 2
        || (positional[0] != QLatin1String("contabil") && positional[0] != QLatin1String("corrente"))) {
        o.error = kUsage;
        return o;
    }
    o.kind = positional[0];
    o.file = QFileInfo(positional[1]).absoluteFilePath();
    if (!QFileInfo(o.file).isFile())
        o.error = QStringLiteral("Arquivo não encontrado: %1").arg(positional[1]);
    else if (!o.programFolder.isEmpty() && !QFileInfo(o.programFolder).isDir())
        o.error = QStringLiteral("Pasta do programa não encontrada: %1").arg(o.programFolder);
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    Startup::useBrazilianDatesWithoutLocale();
    VerixanApplication app(argc, argv);

    const Options options = parse(QCoreApplication::arguments());
    if (!options.error.isEmpty()) {
        report(options.error);
        return 2;
    }
    DatasetRules::readCommandLine(QStringList{QCoreApplication::arguments().value(0)}); // no dataset switches
    if (!options.programFolder.isEmpty())
        ProgramFolder::setOverride(options.programFolder);

    int messages = 0;
    BenchDialogService service(options.validate, [&messages](const MessageBoxRequest& r, MsgAnswer answer) {
        ++messages;
        const QString given = answer == MsgAnswer::Yes ? QStringLiteral(" (Sim)")
            : answer == MsgAnswer::No                  ? QStringLiteral(" (Não)")
                                                       : QString();
        report(QStringLiteral("mensagem: %1: %2%3")
                   .arg(r.caption, displayText(r.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), given));
    });
    DialogServiceScope installed(service);
    FocusColour focusColour;

    MainSession session;
    if (!session.open())
        return 1;
    if (service.applicationEndRequested()) {
        report(QStringLiteral("O programa terminou ao iniciar; nada foi medido."));
        return 1;
    }
    TFrmCompara& main = session.mainWindow();
    main.showMaximized();
    settle(200);

    const bool ledger = options.kind == QLatin1String("contabil");
    if (ledger)
        main.RzToolButton1Click();
    else
        main.RzToolButton2Click();
    auto* view = qobject_cast<ComparisonView*>(ledger ? main.FrmContabil.data() : main.FrmCorrenteMes.data());
    if (!view) {
        report(QStringLiteral("A janela de comparação não abriu."));
        return 1;
    }
    settle(200);
    if (view->logic().CdsCompara.recordCount() != 0)
        report(QStringLiteral(
                   "aviso: a janela abriu com uma comparação gravada de %1 linhas; o arquivo será juntado a ela.")
                   .arg(view->logic().CdsCompara.recordCount()));
    messages = 0;

    LoopPassWatch watch;
    QElapsedTimer wall;
    const double cpuBefore = ProcessFigures::processorSeconds();
    if (options.tellSteps)
        service.tellCaptionsFromNow();
    watch.start();
    wall.start();
    view->insertFile(QDir::toNativeSeparators(options.file));
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const LoopPassWatch::Figures gaps = watch.stop();
    const double cpuSeconds = ProcessFigures::processorSeconds() - cpuBefore;
    const long long peakKb = ProcessFigures::peakMemoryKb();
    const long long rows = view->logic().CdsCompara.recordCount();
    const int messagesDuring = messages;

    // Not kept: closing asks nothing and writes nothing into the installation.
    view->logic().modified = false;
    main.closeOpenChild();

    if (options.tellSteps && gaps.waitPaints > 1)
        report(
            QStringLiteral("etapa: %1 s (maior intervalo entre pinturas, %2 s, em: %3)")
                .arg(seconds(gaps.longestPaintGapStart), seconds(gaps.longestPaintGap), gaps.longestPaintGapCaption));
    const QString line =
        QStringLiteral("parede=%1 cpu=%2 maior_intervalo=%3 inicio_maior_intervalo=%4 "
                       "intervalos_100ms=%5 passagens=%6 pinturas_aguarde=%7 "
                       "maior_intervalo_pinturas=%8 inicio_maior_intervalo_pinturas=%9 memoria_max_mb=%10 "
                       "linhas=%11 mensagens=%12")
            .arg(seconds(wallSeconds), seconds(cpuSeconds), seconds(gaps.longestGap), seconds(gaps.longestGapStart))
            .arg(gaps.gapsOver100ms)
            .arg(gaps.passes)
            .arg(gaps.waitPaints)
            .arg(seconds(gaps.longestPaintGap), seconds(gaps.longestPaintGapStart))
            .arg(peakKb < 0 ? QStringLiteral("-") : QString::number(peakKb / 1024))
            .arg(rows)
            .arg(messagesDuring);
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    return rows > 0 ? 0 : 1;
}
