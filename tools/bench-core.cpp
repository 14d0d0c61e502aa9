// Google Benchmark figures for the steps of a ledger comparison that follow
// the reading: the merge of two per-file tables into the comparison table
// (with its chart lookup per appended row), the merge of a second file alone
// (no row appended, so no lookup), the analysis, and writing and reading the
// comparison table's data packet. The rows are made up in memory.
//
//   VERIX_BENCH_FOLDER=<installation> verix-bench [--benchmark_filter=...]
//
// The installation folder is one made by scripts/prepare-demo.sh: the merge
// looks account names up in its database.
#include "ledger/ContabilSession.h"
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "ledger/ContabilMerge.h"
#include "ledger/TFrmContabil.h"
#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

using namespace vx;

namespace {

// The chart codes of the test database, under as many entities as needed.
std::string accountOf(int row, int& entity)
{
    constexpr int perEntity = 8 * 4 * 3 * 3;
    const int k = row % perEntity;
    entity = 1 + row / perEntity;
    return std::to_string(1 + k / 36) + std::to_string(1 + k / 9 % 4) + std::to_string(1 + k / 3 % 3)
        + std::to_string(1 + k % 3) + "00000";
}

// Fills the file's rows as the reading leaves them: every second file
// changes one value in fifty rows.
void fillFile(ContabilSession& w, int rows, bool second)
{
    w.CdsArq1.clear();
    for (int r = 0; r < rows; ++r) {
        int entity = 0;
        const std::string conta = accountOf(r, entity);
        LedgerRecord& row = w.CdsArq1.append();
        row.setEntity(entity, w.CdsArq1.texts());
        row.setConta(conta, w.CdsArq1.texts());
        // The values in the order of the per-file fields.
        const std::string values[ValueColumn::Count] = {
            "D",
            std::to_string(100000 + r) + ".25",
            std::to_string(2000 + r % 977) + ".00",
            std::to_string(3000 + r % 311) + ".10",
            std::to_string((second && r % 50 == 0) ? 1 : 100000 + r) + ".35",
            "D",
        };
        for (std::size_t i = 0; i < ValueColumn::Count; ++i)
            row.setValue(ValueColumns::all()[i].id, values[i], w.CdsArq1.texts());
    }
}

struct Session {
    ScriptedDialogService dialogs;
    std::unique_ptr<TDM> dm;
    Session()
    {
        const QByteArray folder = qgetenv("VERIX_BENCH_FOLDER");
        if (folder.isEmpty())
            return;
        ProgramFolder::setOverride(QDir(QString::fromLocal8Bit(folder)).absolutePath() + QLatin1Char('/'));
        installDialogService(&dialogs);
        dm = std::make_unique<TDM>();
        dm->openConnection();
    }
    ~Session() { installDialogService(nullptr); }
};

Session& session()
{
    static Session s;
    return s;
}

bool ready(benchmark::State& state)
{
    if (session().dm)
        return true;
    state.SkipWithError("VERIX_BENCH_FOLDER não aponta para uma instalação (scripts/prepare-demo.sh)");
    return false;
}

// Both files merged into an empty comparison table.
void mergeBoth(ContabilSession& w, int rows, benchmark::State* timed)
{
    w.startEmpty();
    for (int file = 1; file <= 2; ++file) {
        if (timed)
            timed->PauseTiming();
        fillFile(w, rows, file == 2);
        w.MES = FileSlot(file);
        if (timed)
            timed->ResumeTiming();
        ContabilMerge(w).run();
    }
}

void BM_Merge(benchmark::State& state)
{
    if (!ready(state))
        return;
    ContabilSession w(session().dm.get());
    for (auto _ : state)
        mergeBoth(w, int(state.range(0)), &state);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

// The second file alone, merged into the rows of the first: every row is
// found and updated, so no row is appended and no chart lookup runs. The
// merge's own cost, apart from the lookups.
void BM_MergeSecondFile(benchmark::State& state)
{
    if (!ready(state))
        return;
    ContabilSession w(session().dm.get());
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.startEmpty();
        fillFile(w, rows, false);
        w.MES = FileSlot::First;
        ContabilMerge(w).run();
        fillFile(w, rows, true);
        w.MES = FileSlot::Second;
        state.ResumeTiming();
        ContabilMerge(w).run();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Analysis(benchmark::State& state)
{
    if (!ready(state))
        return;
    ContabilSession w(session().dm.get());
    mergeBoth(w, int(state.range(0)), nullptr);
    for (auto _ : state)
        w.analyseRows();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PacketSaveLoad(benchmark::State& state)
{
    if (!ready(state))
        return;
    ContabilSession w(session().dm.get());
    mergeBoth(w, int(state.range(0)), nullptr);
    w.analyseRows();
    const std::string path = QDir::temp().filePath(QStringLiteral("verix-bench-packet.xml")).toStdString();
    for (auto _ : state) {
        w.CdsCompara.saveToFile(path);
        w.CdsCompara.close();
        w.CdsCompara.loadFromFile(path);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_Merge)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MergeSecondFile)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Analysis)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PacketSaveLoad)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
