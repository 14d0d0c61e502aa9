#include "reconciliation/LedgerCurrentCheck.h"
#include "xml/TextRules.h"
#include <algorithm>
#include <limits>

namespace vx {

namespace {
constexpr int64_t kNoEntity = std::numeric_limits<int64_t>::min();

// Names of the four figures, as a line of the result names what differs.
constexpr const char* kFigureNames[AccountFigures::Count] = {"saldo inicial", "débitos", "créditos", "saldo final"};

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

ConferenciaOutcome LedgerCurrentCheck::outcome() const
{
    ConferenciaOutcome out;
    out.currentRecords = currentRecords_;
    out.accounts.reserve(entries_.size());
    for (const auto& [key, e] : entries_) {
        ConferenciaOutcome::Account& a = out.accounts.emplace_back();
        if (key.first != kNoEntity)
            a.entity = key.first;
        a.account = key.second;
        a.currentAccounts = e.sums.records;
        a.inLedger = e.ledgerRows > 0;
        for (int c = 0; c < AccountFigures::Count; ++c) {
            ConferenciaOutcome::Figure& f = a.figures[c];
            // Both sides of a figure are written with the same number of
            // decimals, so that equal amounts are equal texts in the grid.
            const int scale = std::max({2, e.sums.sum[c].scale, a.inLedger ? e.ledger.sum[c].scale : 0});
            f.sums = e.sums.text(c, scale);
            if (!a.inLedger)
                continue;
            f.ledger = e.ledger.text(c, scale);
            if (!e.ledger.invalid[c] && !e.sums.invalid[c]) {
                const ExactSum d = e.ledger.sum[c].minus(e.sums.sum[c]);
                if (!d.overflow)
                    f.difference = d.text(scale);
                f.differs = !e.ledger.sum[c].equals(e.sums.sum[c]);
            }
        }
        a.problems = problems(key.second, e);
    }
    return out;
}

} // namespace vx
