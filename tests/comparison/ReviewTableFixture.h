#pragma once
// A small comparison table with the ledger window's fields, filled row by row.
#include "ledger/TFrmContabil.h"
#include "memtable/MemTable.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace vx::test {

class ReviewTableFixture : public ::testing::Test {
protected:
    using Row = std::map<std::string, std::string>;

    void SetUp() override
    {
        table.setFieldDefs(TFrmContabil::comparaFields());
        table.createDataSet();
        table.setIndexFieldNames("ENTIDADE;CONTACONTABIL");
    }

    void add(const Row& values)
    {
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(field, value);
        table.post();
    }

    // A row whose two files hold the same six values, changed by `file2`.
    static Row pairRow(const std::string& account, const Row& file2 = {}, const Row& extra = {})
    {
        Row r = {{"ENTIDADE", "1"},   {"CONTACONTABIL", account}, {"NATINICIAL1", "D"},     {"SALDOINICIAL1", "10.00"},
                 {"DEBITO1", "5.00"}, {"CREDITO1", "2.00"},       {"SALDOFINAL1", "13.00"}, {"NATFINAL1", "D"}};
        for (const char* base : {"NATINICIAL", "SALDOINICIAL", "DEBITO", "CREDITO", "SALDOFINAL", "NATFINAL"})
            r[std::string(base) + "2"] = r[std::string(base) + "1"];
        for (const auto& [k, v] : file2)
            r[k] = v;
        for (const auto& [k, v] : extra)
            r[k] = v;
        return r;
    }

    MemTable table{"CdsCompara"};
};

} // namespace vx::test
