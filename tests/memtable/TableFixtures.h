#pragma once
// Tables shaped like those of the comparison windows, for the tests.
#include "memtable/MemTable.h"
#include <string>
#include <vector>

namespace vx::test {

// The ledger-account comparison table (ENTIDADE, CONTACONTABIL, six values per
// file, SITUACAO, DESCSITUACAO, NOME_CONPLA, TIPOCONTA).
std::vector<FieldDef> ledgerFields();
// The current-account comparison table (TAG ... NOME_CONPLA, twelve slots).
std::vector<FieldDef> currentFields();

// Appends and posts one row from (field, value) pairs.
void addRow(MemTable& t, const std::vector<std::pair<std::string, std::string>>& values);

// The values of `field` for the rows as shown, in order.
std::vector<std::string> shownColumn(const MemTable& t, const std::string& field);

} // namespace vx::test
