#pragma once
// The persistent fields that the data module's client tables declare, as the
// accounting system's tables must provide them: CDSCLIENTE over CADCLI,
// CdsLogo over LOGO and CdsConpla over CONPLA_TCE. A table that lacks one of them is a database of
// another structure: opening the client table raises the structure error
// ("<table>: Field '<name>' not found") that the exception handler explains,
// instead of reading the missing field as empty text.
#include "firebird/FbFieldDef.h"
#include <string>
#include <vector>

namespace vx {

class PersistentFields {
public:
    // Every persistent field of CDSCLIENTE / CdsLogo / CdsConpla, in order.
    static const std::vector<std::string>& cliente();
    static const std::vector<std::string>& logo();
    static const std::vector<std::string>& conpla();

    // Raises DatasetError "<table>: Field '<name>' not found" for the first
    // listed field that `columns` does not hold (names without regard to case).
    static void require(const std::string& table, const std::vector<std::string>& listed,
                        const std::vector<FbFieldDef>& columns);
};

} // namespace vx
