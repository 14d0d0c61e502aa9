// Times what a user does with a large saved analysis: the window opens and
// reloads it, "Mostrar apenas registros com Inconsistências" narrows the grid
// to the marked rows, "Salvar Dados" writes it again. Runs the windows' own
// handlers against an installation folder.
//
//   verix-reload contabil|corrente PASTA_DO_PROGRAMA
#include "core/ProgramFolder.h"
#include "current/TFrmCorrenteMes.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "ledger/TFrmContabil.h"
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace vx;

namespace {
double secondsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "contabil") != 0 && std::strcmp(argv[1], "corrente") != 0)) {
        std::fprintf(stderr, "uso: verix-reload contabil|corrente PASTA_DO_PROGRAMA\n");
        return 2;
    }
    ProgramFolder::setOverride(QString::fromLocal8Bit(argv[2]));
    ScriptedDialogService dialogs;
    dialogs.onMessage = [](const MessageBoxRequest& r) {
        std::fprintf(stderr, "%s: %s\n", r.caption.toUtf8().constData(), r.text.toUtf8().constData());
    };
    installDialogService(&dialogs);
    TDM dm;
    std::unique_ptr<ComparisonWindow> w;
    if (std::strcmp(argv[1], "contabil") == 0)
        w = std::make_unique<TFrmContabil>(&dm);
    else
        w = std::make_unique<TFrmCorrenteMes>(&dm);

    auto t = std::chrono::steady_clock::now();
    w->FormShow();
    const double load = secondsSince(t);
    const long long rows = w->CdsCompara.recordCount();

    t = std::chrono::steady_clock::now();
    w->showOnlyInconsistencies(true);
    const long long marked = w->CdsCompara.recordCount();
    const double filter = secondsSince(t);

    t = std::chrono::steady_clock::now();
    w->save();
    const double save = secondsSince(t);
    installDialogService(nullptr);

    std::printf("linhas %lld, marcadas %lld: carregar %.3fs, filtrar %.3fs, salvar %.3fs, total %.3fs\n", rows, marked,
                load, filter, save, load + filter + save);
    return rows > 0 ? 0 : 1;
}
