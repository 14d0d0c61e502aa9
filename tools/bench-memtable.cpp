// Prints figures for the in-memory table at the size of a large comparison:
// half a million current-account rows merged from two files, analysed, saved,
// loaded, filtered and saved again. Not a test: nothing is asserted.
#include "memtable/MemTable.h"
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace vx;

namespace {

// Resident memory of this process in kilobytes, or 0 where /proc is not available. The number
// follows the six characters of "VmRSS:"; stol skips the blanks before it and stops at the unit.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Builds 81 columns: six that identify the row, six for each of twelve slots, and three for the
// result. The merge fills only slots 1 and 2, so most columns stay empty, and the figures include
// the cost of carrying them.
std::vector<FieldDef> currentFields()
{
    std::vector<FieldDef> f = {{"TAG", FieldType::String, 80},      {"CAMPOS", FieldType::String, 200},
                               {"MES", FieldType::Integer, 0},      {"CONTA", FieldType::String, 20},
                               {"ENTIDADE", FieldType::Integer, 0}, {"CORRENTE", FieldType::String, 200}};
    for (int n = 1; n <= 12; ++n) {
        std::string s = std::to_string(n);
        for (const char* base : {"NATINICIAL", "SALDOINICIAL", "CREDITO", "DEBITO", "SALDOFINAL", "NATFINAL"}) {
            int width = std::string(base).rfind("NAT", 0) == 0 ? (n == 11 && base[3] == 'F' ? 11 : 1) : 50;
            f.push_back({base + s, FieldType::String, width});
        }
    }
    f.push_back({"SITUACAO", FieldType::String, 2});
    f.push_back({"DESCSITUACAO", FieldType::String, 255});
    f.push_back({"NOME_CONPLA", FieldType::String, 255});
    return f;
}

// Processor time of this process: on a busy machine wall-clock time says
// more about the other programs than about this one.
double cpuNow()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Processor time leaves out waiting, so the save and load figures do not include time spent idle
// on the disk.
double since(double t)
{
    return cpuNow() - t;
}

} // namespace

int main(int argc, char** argv)
{
    // The row count is per file, and the second argument is the path of the packet.
    const int rows = argc > 1 ? std::stoi(argv[1]) : 500000;
    const std::string path = argc > 2 ? argv[2] : "/tmp/bench-memtable.xml";
    // Taken before the table exists, so that the later readings can be given as growth.
    const long baseKb = residentKb();

    MemTable t("CdsCompara");
    t.setFieldDefs(currentFields());
    t.createDataSet();
    t.setIndexFieldNames("TAG;CONTA;CORRENTE");
    // Column numbers are looked up once here, so the loops below can use them without a search by
    // name for each value.
    const std::vector<int> key = {t.field("TAG"), t.field("CONTA"), t.field("CORRENTE")};
    const char* bases[] = {"NATINICIAL", "SALDOINICIAL", "CREDITO", "DEBITO", "SALDOFINAL", "NATFINAL"};
    std::vector<int> slot1, slot2;
    for (const char* b : bases) {
        slot1.push_back(t.field(std::string(b) + "1"));
        slot2.push_back(t.field(std::string(b) + "2"));
    }
    const std::string campos = "CONTACONTABIL CONTACORRENTE FONTERECURSO CODIGOAPLICACAO SALDOINICIAL NATINICIAL";
    // The text ends in the row number, so no two rows of one file share a key.
    auto identity = [](int i) {
        return " [CodigoFonte = \"" + std::to_string(110000 + i % 997) + "\"] CodigoAplicacao " + std::to_string(i);
    };
    // Gives the six values in the order of bases. The files differ only in SALDOFINAL, at index 4,
    // in every fiftieth row: row 50 has "50,00" in file 1 and "51,00" in file 2. With 500000 rows
    // that makes 10000 differences.
    auto values = [](int i, int file) {
        return std::vector<std::string>{"D",
                                        std::to_string(i % 100000) + ",00",
                                        std::to_string(i % 7777) + ",50",
                                        std::to_string(i % 3333) + ",25",
                                        std::to_string((i + (file == 2 && i % 50 == 0)) % 100000) + ",00",
                                        "C"};
    };

    auto start = cpuNow();
    t.disableControls();
    for (int file = 1; file <= 2; ++file) {
        const auto& slot = file == 1 ? slot1 : slot2;
        for (int i = 0; i < rows; ++i) {
            const std::string tag = i % 3 ? "ContaCorrenteFonte" : "ContaCorrenteDisponibilidade";
            const std::string conta = std::to_string(111110000 + i % 5000);
            const std::string corrente = identity(i);
            auto v = values(i, file);
            // Every row of the first file misses and is appended; every row of the second is found
            // and only updated. The table therefore ends with as many rows as one file, and both
            // outcomes of the search are timed.
            if (t.locate(key, {tag, conta, corrente})) {
                t.edit();
            } else {
                t.append();
                t.setValue(key[0], tag);
                t.setValue(key[1], conta);
                t.setValue(key[2], corrente);
                t.setValue(t.field("CAMPOS"), campos);
                t.setValue(t.field("ENTIDADE"), "1");
                t.setValue(t.field("NOME_CONPLA"), "BANCOS CONTA MOVIMENTO - RECURSOS VINCULADOS");
            }
            t.setValue(t.field("MES"), std::to_string(file));
            // The same six values go to the columns ending in 1 or in 2, depending on the file.
            for (int k = 0; k < 6; ++k)
                t.setValue(slot[std::size_t(k)], v[std::size_t(k)]);
            t.post();
        }
    }
    const double mergeSeconds = since(start);
    // It is enough that the variable is set; its value is not read. The run then ends here,
    // without the later steps.
    if (std::getenv("BENCH_MERGE_ONLY")) {
        std::printf("merge of two files   %.3f s\n", mergeSeconds);
        return 0;
    }
    const long mergedKb = residentKb() - baseKb;
    // Runs after the memory reading and between two timed steps, so counting the values affects
    // neither figure.
    if (std::getenv("BENCH_SIZES")) {
        std::size_t bytes = 0, count = 0;
        for (int r = 0; r < t.recordCount(); ++r)
            for (int f = 0; f < t.fieldCount(); ++f) {
                auto v = t.valueAt(r, f);
                bytes += v.size();
                count += !v.empty();
            }
        std::printf("values               %zu (%.1f MB of text, %.1f per row)\n", count, bytes / 1048576.0,
                    double(count) / rows);
    }
    // Timed apart from the merge, so that ordering work put off until the first move would show up
    // here.
    start = cpuNow();
    t.first();
    t.enableControls();
    const double firstSortSeconds = since(start);

    start = cpuNow();
    t.disableControls();
    const int sit = t.field("SITUACAO"), desc = t.field("DESCSITUACAO");
    int marked = 0;
    // Each row is first posted with an empty result, then edited a second time if it differs, so a
    // marked row costs two edits.
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setValue(sit, "");
        t.setValue(desc, "");
        t.post();
        // The comparison stops at the first difference, so a row is marked at most once. With
        // these values only index 4 can differ, which is why one fixed description is enough.
        for (int k : {1, 3, 2, 4, 5, 0}) {
            if (t.value(slot1[std::size_t(k)]) != t.value(slot2[std::size_t(k)])) {
                t.edit();
                t.setValue(sit, "DF");
                t.setValue(desc, "SALDO FINAL DO XML 1 DIFERENTE DO SALDO FINAL DO XML 2");
                t.post();
                ++marked;
                break;
            }
        }
    }
    t.first();
    t.enableControls();
    const double analysisSeconds = since(start);
    // Read while the table holds both files and the results, before the second table is created.
    const long tableKb = residentKb() - baseKb;

    start = cpuNow();
    t.saveToFile(path);
    const double saveSeconds = since(start);

    // The second table is given no field definitions; its columns have to come from the packet.
    MemTable back("CdsCompara");
    start = cpuNow();
    back.loadFromFile(path);
    const double loadSeconds = since(start);
    start = cpuNow();
    back.setIndexFieldNames("TAG;CONTA;CORRENTE");
    back.setFilterText("SITUACAO = 'DF'");
    back.setFiltered(true);
    // Counting the rows belongs to the timed step, so filtering put off until the rows are needed
    // is still included.
    const int shown = back.recordCount();
    const double filterSeconds = since(start);
    start = cpuNow();
    // The filter is switched off first, so the second save is timed without it. It writes over the
    // packet just loaded.
    back.setFiltered(false);
    back.saveToFile(path);
    const double resaveSeconds = since(start);

    // The rows marked and the rows shown come from separate tables, before and after the round
    // trip through the packet, so equal numbers suggest that the results survived it.
    std::printf("rows                 %d (%d marked, %d shown by the filter)\n", t.recordCount(), marked, shown);
    std::printf("(processor time)\nmerge of two files   %.3f s\n", mergeSeconds);
    std::printf("first order          %.3f s\n", firstSortSeconds);
    std::printf("memory after merge   %.1f MB (resident growth)\n", double(mergedKb) / 1024.0);
    std::printf("analysis             %.3f s\n", analysisSeconds);
    std::printf("table in memory      %.1f MB (resident growth)\n", double(tableKb) / 1024.0);
    std::printf("save                 %.3f s\n", saveSeconds);
    std::printf("load                 %.3f s\n", loadSeconds);
    std::printf("order + filter       %.3f s\n", filterSeconds);
    std::printf("save again           %.3f s\n", resaveSeconds);
    std::printf("load+filter+save     %.3f s\n", loadSeconds + filterSeconds + resaveSeconds);
    return 0;
}
