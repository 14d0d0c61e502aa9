// Times the merge's look at the chart of accounts alone, against the database
// of an installation folder (embedded engine or a server, as its KORU.INI
// says): the codes of CONSULTAS appended rows, drawn from the chart itself
// (one in twenty outside it), answered three ways:
//   - one query per row, as the merge once did;
//   - one query per distinct code (ChartRead, each code by itself);
//   - one read of the chart (ChartRead as the merge runs it).
// Each way's answers are checked against the first's.
//
//   verix-lookups PASTA_DO_PROGRAMA [CONSULTAS]
#include "core/ProgramFolder.h"
#include "data/ChartLookupBatch.h"
#include "data/ChartRead.h"
#include "data/KoruQuery.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "firebird/FbResultSet.h"
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

using namespace vx;

namespace {

// The chart's codes, in its stored order.
std::vector<std::string> chartCodes(TDM& dm)
{
    KoruQuery query(dm.Conexao(), "SELECT BALCO FROM CONPLA_TCE");
    std::vector<std::string> codes;
    auto rs = query.open();
    while (rs->next())
        codes.push_back(rs->value(0).text);
    rs->close();
    return codes;
}

bool same(const ConplaRow& a, const ConplaRow& b)
{
    return a.found == b.found && a.TITCO == b.TITCO && a.TIPO == b.TIPO;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: verix-lookups PASTA_DO_PROGRAMA [CONSULTAS]\n");
        return 2;
    }
    const long count = argc == 3 ? std::stol(argv[2]) : 100000;
    ProgramFolder::setOverride(QString::fromLocal8Bit(argv[1]));
    ScriptedDialogService dialogs;
    installDialogService(&dialogs);
    TDM dm;
    dm.openConnection();
    std::vector<std::string> codes = chartCodes(dm);
    if (codes.empty())
        codes.push_back("111110100");
    dm.lookupConpla(codes[0]); // prepares the statement

    std::vector<std::string> wanted; // per appended row
    std::vector<std::string> distinct;
    std::unordered_set<std::string> listed;
    for (long i = 0; i < count; ++i) {
        wanted.push_back(i % 20 == 19 ? "9" + std::to_string(10000000 + i % 1000) : codes[size_t(i) % codes.size()]);
        if (listed.insert(wanted.back()).second)
            distinct.push_back(wanted.back());
    }
    std::printf("plano de contas: %zu contas; %ld linhas, %zu códigos distintos\n", codes.size(), count,
                distinct.size());

    std::vector<ConplaRow> reference;
    int status = 0;
    const auto timed = [&](const char* label, auto&& answers) {
        const auto t = std::chrono::steady_clock::now();
        std::vector<ConplaRow> rows = answers();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        long found = 0;
        long differ = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            found += rows[i].found ? 1 : 0;
            differ += !reference.empty() && !same(rows[i], reference[i]) ? 1 : 0;
        }
        std::printf("%-34s %9.3fs  (%ld encontradas%s)\n", label, s, found, differ ? ", RESPOSTAS DIFERENTES" : "");
        if (differ)
            status = 1;
        if (reference.empty())
            reference = std::move(rows);
    };
    timed("uma consulta por linha:", [&] {
        ChartLookupBatch batch(&dm); // one transaction, as the merge held it
        std::vector<ConplaRow> rows;
        for (const std::string& code : wanted)
            rows.push_back(dm.lookupConpla(code));
        return rows;
    });
    for (const ChartRead::Way way : {ChartRead::Way::PerCode, ChartRead::Way::Auto}) {
        timed(way == ChartRead::Way::PerCode ? "uma consulta por código distinto:" : "uma leitura do plano:", [&] {
            ChartRead chart(dm, way);
            chart.lookUp(distinct);
            std::vector<ConplaRow> rows;
            for (const std::string& code : wanted)
                rows.push_back(chart.answer(code));
            return rows;
        });
    }
    installDialogService(nullptr);
    return status;
}
