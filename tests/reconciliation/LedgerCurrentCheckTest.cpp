// The check of a ledger file against its current-account file as plain
// values: records in, outcome out, no file, no window, no database. The
// hand-made cases are the ones the window and the command line run on files.
#include "reconciliation/LedgerCurrentCheck.h"
#include "reconciliation/PairMismatch.h"
#include "reconciliation/ReconciliationCases.h"
#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Verdict = ConferenciaOutcome::Verdict;

// Borrows the bytes without copying them, so the QByteArray must outlive the view. The callers
// pass fields of records that stay in their vector during the call. An empty array gives an empty
// view.
std::string_view view(const QByteArray& b)
{
    return {b.constData(), std::size_t(b.size())};
}

// Rec holds each balance before its D or C, while Values starts with the nature of the initial
// balance and ends with that of the final one. All six are plain text, so a swapped pair would
// compile and only show in the results.
BalanceClosing::Values values(const Rec& r)
{
    return {view(r.natInicial), view(r.saldoInicial), view(r.debito),
            view(r.credito),    view(r.saldoFinal),   view(r.natFinal)};
}

// The current-account records first, as the window reads them.
ConferenciaOutcome outcomeOf(const std::vector<Rec>& ledger, const std::vector<Rec>& current)
{
    LedgerCurrentCheck check;
    for (const Rec& r : current)
        check.addCurrent(view(r.entity), view(r.account), values(r));
    for (const Rec& r : ledger)
        check.addLedger(view(r.entity), view(r.account), values(r));
    // Asked for only once both sides are in, since sums and differences need all the records.
    return check.outcome();
}

// Looks at the account only, not the entity: if two entities share an account, the first in the
// list is returned. The pointer leads into `o` and is valid only as long as `o` lives.
const ConferenciaOutcome::Account* accountOf(const ConferenciaOutcome& o, const std::string& account)
{
    for (const ConferenciaOutcome::Account& a : o.accounts)
        if (a.account == account)
            return &a;
    return nullptr;
}

TEST(LedgerCurrentCheck, HandMadeCases)
{
    for (const ReconciliationCase& c : reconciliationCases()) {
        SCOPED_TRACE(c.name);
        const ConferenciaOutcome o = outcomeOf(c.ledger, c.current);
        const ConferenciaOutcome::Account* a = accountOf(o, "111");
        // Stops the test before a null pointer is read in the lines below.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->problems, c.expected);
        EXPECT_EQ(o.verdict(), c.expected.empty() ? Verdict::Agree : Verdict::Inconsistent);
    }
}

TEST(LedgerCurrentCheck, FiguresDifferencesAndWhichDiffer)
{
    // The second credit has three decimals: 10.00 + 15.000 gives 25.000, the ledger's 20.00 is
    // then shown as 20.000, and the difference is -5.000. The other figures keep two decimals.
    const ConferenciaOutcome o = outcomeOf({ledger111()},
                                           {{"1", "111", "60.00", "D", "30.00", "10.00", "80.00", "D"},
                                            {"1", "111", "40.00", "C", "20.00", "15.000", "45.00", "C"}});
    ASSERT_EQ(o.accounts.size(), 1u);
    const ConferenciaOutcome::Account& a = o.accounts[0];
    EXPECT_EQ(a.entity, 1);
    EXPECT_EQ(a.currentAccounts, 2);
    EXPECT_TRUE(a.inLedger);
    struct Expected {
        const char *ledger, *sums, *difference;
        bool differs;
    };
    // Both sides of a figure with the decimals of the longer one.
    const Expected expected[AccountFigures::Count] = {{"100.00", "20.00", "80.00", true},
                                                      {"50.00", "50.00", "0.00", false},
                                                      {"20.000", "25.000", "-5.000", true},
                                                      {"130.00", "35.00", "95.00", true}};
    // The index follows the order of the figures: initial balance, debits, credits, final balance.
    // The expected rows must stay in that order.
    for (int c = 0; c < AccountFigures::Count; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(a.figures[c].ledger, expected[c].ledger);
        EXPECT_EQ(a.figures[c].sums, expected[c].sums);
        EXPECT_EQ(a.figures[c].difference, expected[c].difference);
        EXPECT_EQ(a.figures[c].differs, expected[c].differs);
    }
    EXPECT_EQ(a.problems, "saldo inicial, créditos, saldo final");
    // Counts accounts, not figures: three figures differ here, but in one account.
    EXPECT_EQ(o.needingAttention(), 1);
}

TEST(LedgerCurrentCheck, WhatCannotBeSetAgainstTheLedgerHasNoDifference)
{
    const ConferenciaOutcome o =
        outcomeOf({{"1", "111", "100.00", "D", "x", "0", "0", "D"}},
                  {{"1", "111", "100.00", "D", "0", "0", "0", "D"}, {"", "222", "1", "D", "0", "0", "1", "D"}});
    ASSERT_EQ(o.accounts.size(), 2u);
    // No entity comes first; an account the ledger lacks has its sums only.
    const ConferenciaOutcome::Figure& missing = o.accounts[0].figures[AccountFigures::SaldoFinal];
    EXPECT_FALSE(o.accounts[0].entity);
    EXPECT_FALSE(o.accounts[0].inLedger);
    // The record says "1" and the sum reads "1.00": figures are written with at least two
    // decimals.
    EXPECT_EQ(missing.sums, "1.00");
    EXPECT_EQ(missing.ledger, "");
    // An absent difference is not a zero one: "0.00" would claim that both sides were compared and
    // agree.
    EXPECT_FALSE(missing.difference);
    EXPECT_EQ(o.accounts[0].problems, "conta contábil ausente no balancete");

    // A value that could not be read has no difference; the others have theirs.
    const ConferenciaOutcome::Account& a = o.accounts[1];
    EXPECT_EQ(a.figures[AccountFigures::Debitos].ledger, "");
    EXPECT_EQ(a.figures[AccountFigures::Debitos].sums, "0.00");
    EXPECT_FALSE(a.figures[AccountFigures::Debitos].difference);
    // An unreadable figure is not marked as differing, since nothing was compared. The account is
    // still reported through its problem text, which makes the verdict Inconsistent.
    EXPECT_FALSE(a.figures[AccountFigures::Debitos].differs);
    EXPECT_EQ(a.figures[AccountFigures::SaldoInicial].difference, "0.00");
    EXPECT_EQ(a.problems, "valor não numérico no balancete");
    EXPECT_EQ(o.verdict(), Verdict::Inconsistent);
}

TEST(LedgerCurrentCheck, NoCurrentAccountRecordIsNothingToCheck)
{
    const ConferenciaOutcome o = outcomeOf({ledger111()}, {});
    // A ledger account without any current-account record gets no line of its own, so the list
    // stays empty and the verdict has to tell this apart from agreement.
    EXPECT_TRUE(o.accounts.empty());
    EXPECT_EQ(o.verdict(), Verdict::NothingToCheck);
}

TEST(PairMismatch, YearMonthAndEntityAsNumbers)
{
    using What = PairMismatch::What;
    // Descriptors are year, month, entity, and the first that differs is reported: in "other year
    // first" all three differ and only the year is named. Numbers are compared by value, so " 001
    // " equals "1", and reported without the blanks around them. Text that is no number must match
    // exactly, capitals included, and a month missing on one side is a mismatch.
    const struct {
        const char* name;
        PairMismatch::Descriptor ledger, current;
        std::optional<What> what;
        const char *ledgerText, *currentText;
    } cases[] = {
        {"same", {"2024", "3", "1"}, {"2024", "3", "1"}, std::nullopt, "", ""},
        {"codes written differently", {"2024", "03", " 001 "}, {"2024", "3", "1"}, std::nullopt, "", ""},
        {"other year first", {"2023", "4", "2"}, {"2024", "3", "1"}, What::Year, "2023", "2024"},
        {"other month", {"2024", " 3 ", "1"}, {"2024", "4", "1"}, What::Month, "3", "4"},
        {"other entity", {"2024", "3", "1"}, {"2024", "3", "2"}, What::Entity, "1", "2"},
        {"text that is no number, as written",
         {"2024", "março", "1"},
         {"2024", "Março", "1"},
         What::Month,
         "março",
         "Março"},
        {"month missing on one side", {"2024", "", "1"}, {"2024", "3", "1"}, What::Month, "", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PairMismatch> m = PairMismatch::between(c.ledger, c.current);
        ASSERT_EQ(m.has_value(), c.what.has_value());
        // Past the assertion above, no mismatch found also means none was expected, so both
        // optionals hold a value when they are read below.
        if (!m)
            continue;
        EXPECT_EQ(m->what, *c.what);
        EXPECT_EQ(m->ledger, c.ledgerText);
        EXPECT_EQ(m->current, c.currentText);
    }
}

} // namespace
} // namespace vx::test
