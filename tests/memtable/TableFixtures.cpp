/*
 * Builds the column lists of two comparison tables and gives tests short ways to fill and read
 * them. A test creates a MemTable from one of the lists, adds rows as text pairs, then reads a
 * column back in display order to check sorting, filtering or merging. The row helpers hold no
 * state of their own; they change or read just the table passed in.
 */
#include "TableFixtures.h"

namespace vx::test {

// Gives 18 fields: two leading ones, six for each of the two slots, and four closing ones.
std::vector<FieldDef> ledgerFields()
{
    std::vector<FieldDef> f = {{"ENTIDADE", FieldType::Integer, 0}, {"CONTACONTABIL", FieldType::String, 20}};
    for (const char* slot : {"1", "2"}) {
        // The std::string wrapper is needed because a literal and a const char* can't be joined
        // with +.
        f.push_back({std::string("NATINICIAL") + slot, FieldType::String, 1});
        f.push_back({std::string("SALDOINICIAL") + slot, FieldType::String, 50});
        f.push_back({std::string("CREDITO") + slot, FieldType::String, 50});
        f.push_back({std::string("DEBITO") + slot, FieldType::String, 50});
        f.push_back({std::string("SALDOFINAL") + slot, FieldType::String, 50});
        f.push_back({std::string("NATFINAL") + slot, FieldType::String, 1});
    }
    f.push_back({"SITUACAO", FieldType::String, 2});
    f.push_back({"DESCSITUACAO", FieldType::String, 255});
    f.push_back({"NOME_CONPLA", FieldType::String, 255});
    f.push_back({"TIPOCONTA", FieldType::String, 1});
    return f;
}

// Gives 81 fields: 6 leading, 12 slots of 6, and 3 closing.
std::vector<FieldDef> currentFields()
{
    std::vector<FieldDef> f = {{"TAG", FieldType::String, 80},      {"CAMPOS", FieldType::String, 200},
                               {"MES", FieldType::Integer, 0},      {"CONTA", FieldType::String, 20},
                               {"ENTIDADE", FieldType::Integer, 0}, {"CORRENTE", FieldType::String, 200}};
    for (int n = 1; n <= 12; ++n) {
        std::string s = std::to_string(n);
        f.push_back({"NATINICIAL" + s, FieldType::String, 1});
        f.push_back({"SALDOINICIAL" + s, FieldType::String, 50});
        f.push_back({"CREDITO" + s, FieldType::String, 50});
        f.push_back({"DEBITO" + s, FieldType::String, 50});
        f.push_back({"SALDOFINAL" + s, FieldType::String, 50});
        f.push_back({"NATFINAL" + s, FieldType::String, n == 11 ? 11 : 1});
    }
    f.push_back({"SITUACAO", FieldType::String, 2});
    f.push_back({"DESCSITUACAO", FieldType::String, 255});
    f.push_back({"NOME_CONPLA", FieldType::String, 255});
    return f;
}

void addRow(MemTable& t, const std::vector<std::pair<std::string, std::string>>& values)
{
    t.append();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    // The values are set between append and post, so one call makes one complete row.
    t.post();
}

std::vector<std::string> shownColumn(const MemTable& t, const std::string& field)
{
    std::vector<std::string> out;
    // The field index is looked up once, ahead of the row loop.
    int f = t.field(field);
    for (int i = 0; i < t.recordCount(); ++i)
        out.emplace_back(t.valueAt(i, f));
    return out;
}

} // namespace vx::test
