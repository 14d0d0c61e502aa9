/*
 * Defines the fields of the result table and turns the lines of a ConferenciaOutcome into its
 * rows. Both halves build the amount columns' names from kFieldBases plus "1", "2" or a leading
 * "DIF", so fill finds the fields that fields() declared. The order of kFieldBases must follow the
 * index of Account::figures, since fill uses one counter for both.
 */
#include "reconciliation/ConferenciaTable.h"
#include "xml/TextRules.h"

namespace vx {

namespace {
// Field bases of the four figures in the result table.
constexpr const char* kFieldBases[AccountFigures::Count] = {"SALDOINICIAL", "DEBITO", "CREDITO", "SALDOFINAL"};
} // namespace

std::vector<FieldDef> ConferenciaTable::fields()
{
    std::vector<FieldDef> defs = {
        {"ENTIDADE", FieldType::Integer, 0},
        {"CONTACONTABIL", FieldType::String, 50},
        {"NOME_CONPLA", FieldType::String, 255},
    };
    // Gives SALDOINICIAL1 to SALDOFINAL1, then the same four with 2. Amounts are text fields, so
    // the decimals chosen by the check are kept: 100.5 against 100.50 shows as "100.50" on both
    // sides.
    for (const char* slot : {"1", "2"})
        for (const char* base : kFieldBases)
            defs.push_back({std::string(base) + slot, FieldType::String, 50});
    for (const char* base : kFieldBases)
        defs.push_back({std::string("DIF") + base, FieldType::String, 50});
    defs.push_back({"QTDCORRENTES", FieldType::Integer, 0});
    defs.push_back({"SITUACAO", FieldType::String, 2});
    defs.push_back({"DESCSITUACAO", FieldType::String, 255});
    return defs;
}

void ConferenciaTable::fill(MemTable& table, const ConferenciaOutcome& outcome, const NameLookup& names)
{
    table.close();
    table.setFieldDefs(fields());
    table.createDataSet();
    table.emptyDataSet();
    table.setIndexFieldNames(order());

    const int fEnt = table.field("ENTIDADE");
    const int fConta = table.field("CONTACONTABIL");
    const int fNome = table.field("NOME_CONPLA");
    const int fQtd = table.field("QTDCORRENTES");
    const int fSit = table.field("SITUACAO");
    const int fDesc = table.field("DESCSITUACAO");
    int ledgerField[AccountFigures::Count], sumField[AccountFigures::Count], diffField[AccountFigures::Count];
    for (int c = 0; c < AccountFigures::Count; ++c) {
        ledgerField[c] = table.field(std::string(kFieldBases[c]) + "1");
        sumField[c] = table.field(std::string(kFieldBases[c]) + "2");
        diffField[c] = table.field(std::string("DIF") + kFieldBases[c]);
    }

    for (const ConferenciaOutcome::Account& a : outcome.accounts) {
        table.append();
        // A record without an entity leaves the cell blank instead of showing a made-up number.
        if (a.entity)
            table.setValue(fEnt, std::to_string(*a.entity));
        table.setValue(fConta, a.account);
        // Calling an empty std::function would throw, and a blank account has no name to look up.
        if (names && !a.account.empty())
            table.setValue(fNome, names(a.account));
        table.setInteger(fQtd, a.currentAccounts);
        for (int c = 0; c < AccountFigures::Count; ++c) {
            const ConferenciaOutcome::Figure& f = a.figures[c];
            table.setValue(sumField[c], f.sums);
            // An account missing from the ledger shows its sums only; blank ledger and difference
            // cells keep it apart from a ledger row of zeros.
            if (!a.inLedger)
                continue;
            table.setValue(ledgerField[c], f.ledger);
            // No difference exists when a side could not be read or the subtraction overflowed.
            if (f.difference)
                table.setValue(diffField[c], *f.difference);
        }
        if (a.needsAttention()) {
            table.setValue(fSit, "DF");
            // Cut to the 255 declared for DESCSITUACAO in fields().
            table.setValue(fDesc, TextRules::utf8Left(a.problems, 255));
        }
        table.post();
    }
    table.first();
}

} // namespace vx
