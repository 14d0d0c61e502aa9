/*
 * Compares the ledger's figures with the sums of its current accounts, one entry for each pair of
 * entity and ledger account. Current-account records create the entries and are summed in them;
 * ledger rows only fill entries that exist, so all current-account records must be added before
 * the ledger rows. Finally fill writes one row for each entry, with both sides, the differences
 * and the reasons found by problems.
 */
#include "reconciliation/LedgerCurrentCheck.h"
#include "xml/TextRules.h"
#include <algorithm>
#include <limits>

namespace vx {

namespace {
constexpr int64_t kNoEntity = std::numeric_limits<int64_t>::min();

// Names of the four figures, as a line of the result names what differs.
constexpr const char* kFigureNames[AccountFigures::Count] = {"saldo inicial", "débitos", "créditos", "saldo final"};
// Field bases of the four figures in the result table.
constexpr const char* kFieldBases[AccountFigures::Count] = {"SALDOINICIAL", "DEBITO", "CREDITO", "SALDOFINAL"};

void addReason(std::string& out, std::string_view reason)
{
    if (!out.empty())
        out += ", ";
    out += reason;
}

// Why the figures of one side could not all be read.
void unreadable(std::string& out, const AccountFigures& f, std::string_view where)
{
    if (f.notNumeric)
        addReason(out, "valor não numérico " + std::string(where));
    if (f.badNature)
        addReason(out, "natureza inválida " + std::string(where));
    if (f.tooLarge)
        addReason(out, "valor grande demais " + std::string(where));
}
} // namespace

// An entity that gives no integer gets the key kNoEntity, so all such records with the same
// account share one entry.
int64_t LedgerCurrentCheck::entityKey(std::string_view entity)
{
    // Entity codes written differently ("01", " 1 ") name the same entity.
    const std::string n = TextRules::integerOrEmpty(entity, "ENTIDADE");
    return n.empty() ? kNoEntity : std::stoll(n);
}

void LedgerCurrentCheck::addCurrent(std::string_view entity, std::string_view account, const BalanceClosing::Values& v)
{
    ++currentRecords_;
    entries_[Key(entityKey(entity), std::string(account))].sums.add(v);
}

void LedgerCurrentCheck::addLedger(std::string_view entity, std::string_view account, const BalanceClosing::Values& v)
{
    const auto it = entries_.find(Key(entityKey(entity), std::string(account)));
    // An account without current-account records has no entry and therefore does not appear in the
    // result.
    if (it == entries_.end())
        return;
    Entry& e = it->second;
    // A repeated row is reported; the figures of its first row are compared.
    if (e.ledgerRows++ == 0)
        e.ledger.add(v);
}

// The figures are string fields, so that they keep the exact decimal text. Suffix 1 is the ledger,
// suffix 2 the sum of the current accounts, and the prefix DIF their difference; fill and the
// printed report build the same names.
std::vector<FieldDef> LedgerCurrentCheck::resultFields()
{
    std::vector<FieldDef> defs = {
        {"ENTIDADE", FieldType::Integer, 0},
        {"CONTACONTABIL", FieldType::String, 50},
        {"NOME_CONPLA", FieldType::String, 255},
    };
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

// Collects the reasons, separated by commas, as in "conta contábil repetida no balancete,
// débitos". An empty result means that the account agrees.
std::string LedgerCurrentCheck::problems(const std::string& account, const Entry& e)
{
    std::string out;
    if (account.empty())
        addReason(out, "conta corrente sem conta contábil");
    if (e.ledgerRows == 0) {
        addReason(out, "conta contábil ausente no balancete");
        // Without a ledger row its figures are still zero, and comparing them would report
        // differences that say nothing more.
        return out;
    }
    if (e.ledgerRows > 1)
        addReason(out, "conta contábil repetida no balancete");
    unreadable(out, e.ledger, "no balancete");
    unreadable(out, e.sums, "nas contas correntes");
    for (int c = 0; c < AccountFigures::Count; ++c) {
        // A figure unreadable on either side is skipped here, because unreadable has already given
        // the reason for it.
        if (!e.ledger.invalid[c] && !e.sums.invalid[c] && !e.ledger.sum[c].equals(e.sums.sum[c]))
            addReason(out, kFigureNames[c]);
    }
    return out;
}

// Rebuilds the table from scratch, so its earlier rows and field definitions are lost. Returns the
// number of rows marked as having a problem, not the number of rows written.
int LedgerCurrentCheck::fill(MemTable& table, const NameLookup& names) const
{
    table.close();
    table.setFieldDefs(resultFields());
    table.createDataSet();
    table.emptyDataSet();
    table.setIndexFieldNames(resultOrder());

    // Field numbers are looked up once, after the definitions are in place, and not again for
    // every row.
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

    int marked = 0;
    for (const auto& [key, e] : entries_) {
        table.append();
        // The field is left unset for kNoEntity, so that the internal marker never shows as an
        // entity code.
        if (key.first != kNoEntity)
            table.setValue(fEnt, std::to_string(key.first));
        table.setValue(fConta, key.second);
        if (names && !key.second.empty())
            table.setValue(fNome, names(key.second));
        table.setInteger(fQtd, e.sums.records);
        const bool haveLedger = e.ledgerRows > 0;
        for (int c = 0; c < AccountFigures::Count; ++c) {
            // Both sides of a figure are written with the same number of
            // decimals, so that equal amounts are equal texts in the grid.
            const int scale = std::max({2, e.sums.sum[c].scale, haveLedger ? e.ledger.sum[c].scale : 0});
            table.setValue(sumField[c], e.sums.text(c, scale));
            // The ledger and difference fields stay unset when the account has no ledger row,
            // which keeps a missing row distinct from one with zeros.
            if (!haveLedger)
                continue;
            table.setValue(ledgerField[c], e.ledger.text(c, scale));
            if (!e.ledger.invalid[c] && !e.sums.invalid[c]) {
                const ExactSum d = e.ledger.sum[c].minus(e.sums.sum[c]);
                // A difference that does not fit is left out, but the row is still marked, since
                // equals fails on overflow too.
                if (!d.overflow)
                    table.setValue(diffField[c], d.text(scale));
            }
        }
        const std::string what = problems(key.second, e);
        if (!what.empty()) {
            table.setValue(fSit, "DF");
            // Cut to the size of DESCSITUACAO in resultFields; the two numbers must be changed
            // together.
            table.setValue(fDesc, TextRules::utf8Left(what, 255));
            ++marked;
        }
        table.post();
    }
    table.first();
    return marked;
}

} // namespace vx
