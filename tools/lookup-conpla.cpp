// Times the chart-of-accounts lookup of the merge alone: one query per
// appended row, as the comparison runs it, against the database of an
// installation folder (embedded engine or a server, as its KORU.INI says).
// The codes cycle through the test chart's accounts, one in twenty outside it.
//
//   verix-lookups PASTA_DO_PROGRAMA [CONSULTAS]
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "data/ChartLookupBatch.h"
#include "data/ChartPrefetch.h"
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace vx;

namespace {
std::vector<std::string> chartCodes()
{
    std::vector<std::string> codes;
    for (int c = 1; c <= 8; ++c)
        for (int g = 1; g <= 4; ++g)
            for (int s = 1; s <= 3; ++s)
                for (int a = 1; a <= 3; ++a)
                    codes.push_back(std::to_string(c) + std::to_string(g) + std::to_string(s) + std::to_string(a)
                                    + "00000");
    return codes;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: verix-lookups PASTA_DO_PROGRAMA [CONSULTAS]\n");
        return 2;
    }
    const long count = argc == 3 ? std::stol(argv[2]) : 500000;
    ProgramFolder::setOverride(QString::fromLocal8Bit(argv[1]));
    ScriptedDialogService dialogs;
    installDialogService(&dialogs);
    TDM dm;
    dm.openConnection();
    const std::vector<std::string> codes = chartCodes();
    dm.lookupConpla(codes[0]); // prepares the statement

    std::vector<std::string> wanted;
    for (long i = 0; i < count; ++i)
        wanted.push_back(i % 20 == 19 ? "9" + std::to_string(10000000 + i % 1000) : codes[size_t(i) % codes.size()]);

    // One by one on the data module's connection, then spread over the
    // connections of the merge's parallel lookups.
    for (const bool parallel : {false, true}) {
        long found = 0;
        const auto t = std::chrono::steady_clock::now();
        {
            ChartLookupBatch batch(&dm); // as the merge runs them
            ChartPrefetch prefetch(dm);
            if (parallel)
                prefetch.run(wanted);
            for (size_t i = 0; i < wanted.size(); ++i)
                found += (parallel ? prefetch.take(i, wanted[i]) : dm.lookupConpla(wanted[i])).found ? 1 : 0;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        std::printf("%s: %ld consultas (%ld encontradas): %.3fs, %.1f µs por consulta\n",
                    parallel ? "em paralelo" : "uma a uma", count, found, s, s * 1e6 / double(count));
    }
    installDialogService(nullptr);
    return 0;
}
