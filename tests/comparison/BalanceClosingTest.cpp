/*
 * Checks that the balances of a row add up, from reading the amounts to the text shown in the
 * grid. DecimalAmount turns text into whole units with a decimal scale, `BalanceClosing::check`
 * applies the nature signs to one file's six values, and a BalanceClosing built on a table gives
 * each row's status per file and as one text. Amounts stay integers all the way, so a difference
 * of one cent is a real difference.
 */
#include "comparison/BalanceClosing.h"
#include "comparison/DecimalAmount.h"
#include "comparison/ReviewTableFixture.h"

namespace vx::test {

// A value is its units divided by ten to the scale: "1234.56" is 123456 with scale 2, and "7" is 7
// with scale 0. One decimal mark is accepted, point or comma, but "1.234,56" has two and is
// refused.
TEST(DecimalAmountTest, ReadsEveryDecimalFormAndRefusesTheRest)
{
    struct Case {
        const char* text;
        DecimalAmount::Status status;
        int64_t units;
        int scale;
    };
    using S = DecimalAmount::Status;
    const Case cases[] = {
        {"1234.56", S::Ok, 123456, 2},
        {"1234,56", S::Ok, 123456, 2},
        {"0.05", S::Ok, 5, 2},
        {"7", S::Ok, 7, 0},
        {"-3.5", S::Ok, -35, 1},
        {"00012.10", S::Ok, 1210, 2},
        {"99999999999999999", S::Ok, 99999999999999999, 0},
        {"999999999999999999", S::TooLarge, 0, 0},
        // Forms the schema's decimal type accepts as well.
        {"+1250.00", S::Ok, 125000, 2},
        {" 1.00", S::Ok, 100, 2},
        {"\t1.00\r\n", S::Ok, 100, 2},
        {".5", S::Ok, 5, 1},
        {"1250.", S::Ok, 1250, 0},
        {"-.5", S::Ok, -5, 1},
        {"", S::NotNumeric, 0, 0},
        {"  ", S::NotNumeric, 0, 0},
        {"1 000.00", S::NotNumeric, 0, 0},
        {"- 1", S::NotNumeric, 0, 0},
        {"+-1", S::NotNumeric, 0, 0},
        {".", S::NotNumeric, 0, 0},
        {"1.234,56", S::NotNumeric, 0, 0},
        {"1e3", S::NotNumeric, 0, 0},
        {"-", S::NotNumeric, 0, 0},
        {"+", S::NotNumeric, 0, 0},
        {"abc", S::NotNumeric, 0, 0},
        {"R$ 10,00", S::NotNumeric, 0, 0},
    };
    for (const Case& c : cases) {
        DecimalAmount a = DecimalAmount::parse(c.text);
        EXPECT_EQ(a.status, c.status) << "'" << c.text << "'";
        // Units and scale mean something only for a value that was read; the zeros in the refused
        // cases are fillers and are not compared.
        if (c.status == S::Ok) {
            EXPECT_EQ(a.units, c.units) << c.text;
            EXPECT_EQ(a.scale, c.scale) << c.text;
        }
    }
    // Rescaling multiplies the units: 15 with scale 1 becomes 1500 with scale 3. The next value
    // needs three more digits to reach scale 4, which takes it past the size limit, so rescaling
    // can fail even after a good parse.
    EXPECT_EQ(DecimalAmount::parse("1.5").rescaled(3).units, 1500);
    EXPECT_EQ(DecimalAmount::parse("99999999999999.9").rescaled(4).status, DecimalAmount::Status::TooLarge);
}

TEST(BalanceClosingCheckTest, AppliesNatureSignsExactly)
{
    using S = BalanceClosing::Status;
    struct Case {
        BalanceClosing::Values v;
        S expected;
    };
    // The fields run in the order initial nature, initial balance, debit, credit, final balance,
    // final nature. In the second case, C 100 with debit 30 and credit 50 is -100 + 30 - 50 =
    // -120, that is C 120. A balance other than zero needs exactly "D" or "C", so a blank or a
    // lower-case "d" is BadNature. One empty amount among filled ones is NotNumeric, while six
    // empty values are Absent.
    const Case cases[] = {
        // final = initial + debit - credit, D positive and C negative
        {{"D", "100.00", "50.00", "30.00", "120.00", "D"}, S::Closes},
        {{"C", "100.00", "30.00", "50.00", "120.00", "C"}, S::Closes},
        {{"D", "10.00", "0.00", "30.00", "20.00", "C"}, S::Closes}, // crosses zero: D 10 - 30 = C 20
        {{"D", "10.00", "0.00", "30.00", "20.00", "D"}, S::DoesNotClose},
        {{"D", "100.00", "50.00", "30.00", "120.01", "D"}, S::DoesNotClose},
        // binary floating point would say 0.1 + 0.2 != 0.3
        {{"D", "0.1", "0.2", "0", "0.3", "D"}, S::Closes},
        // different scales and a comma decimal in the same row
        {{"D", "1,5", "0.25", "0", "1.750", "D"}, S::Closes},
        // zero balances need no nature
        {{"", "0.00", "5.00", "5.00", "0.00", ""}, S::Closes},
        {{"", "1.00", "0.00", "0.00", "1.00", "D"}, S::BadNature},
        {{"d", "1.00", "0.00", "0.00", "1.00", "D"}, S::BadNature},
        {{"D", "1.00", "abc", "0.00", "1.00", "D"}, S::NotNumeric},
        {{"D", "1.00", "", "0.00", "1.00", "D"}, S::NotNumeric},
        {{"D", "1.00", "0", "0", "999999999999999999", "D"}, S::TooLarge},
        {{"", "", "", "", "", ""}, S::Absent},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceClosing::check(c.v), c.expected)
            << c.v.natInicial << " " << c.v.saldoInicial << " +" << c.v.debito << " -" << c.v.credito << " = "
            << c.v.saldoFinal << " " << c.v.natFinal;
    }
}

using BalanceClosingTableTest = ReviewTableFixture;

// The fixture's values close, since 10.00 + 5.00 - 2.00 = 13.00 with nature D, so each row below
// fails only through the values it changes.
TEST_F(BalanceClosingTableTest, ColumnTextNamesTheFilesThatDoNotClose)
{
    add(pairRow("1"));                                                        // both close
    add(pairRow("2", {{"SALDOFINAL2", "14.00"}}));                            // file 2 does not
    add(pairRow("3", {{"SALDOFINAL2", "14.00"}}, {{"SALDOFINAL1", "1.00"}})); // neither
    add(pairRow("4", {{"DEBITO2", "x"}}));                                    // file 2 not a number
    add(pairRow("5", {{"DEBITO2", "x"}}, {{"SALDOFINAL1", "1.00"}}));         // 1 does not close, 2 unreadable
    add({{"ENTIDADE", "1"},
         {"CONTACONTABIL", "6"},
         {"NATINICIAL2", "D"},
         {"SALDOINICIAL2", "1.00"},
         {"DEBITO2", "0"},
         {"CREDITO2", "0"},
         {"SALDOFINAL2", "1.00"},
         {"NATFINAL2", "D"}}); // only in file 2
    BalanceClosing closing(table);
    EXPECT_EQ(closing.text(0), QString());
    EXPECT_EQ(closing.text(1), QStringLiteral("2"));
    EXPECT_EQ(closing.text(2), QStringLiteral("1 e 2"));
    EXPECT_EQ(closing.text(3), QStringLiteral("2: valor não numérico"));
    // Files with the same plain failure are joined by " e ", but a file with a reason of its own
    // gets a separate part after a semicolon.
    EXPECT_EQ(closing.text(4), QStringLiteral("1; 2: valor não numérico"));
    // The file 1 columns of this row are empty, so file 1 is Absent and file 2 closes (1.00 + 0 -
    // 0). An absent file adds nothing to the text.
    EXPECT_EQ(closing.text(5), QString());
    EXPECT_EQ(closing.fileStatus(5, 1), BalanceClosing::Status::Absent);
    EXPECT_FALSE(closing.failing(0));
    EXPECT_TRUE(closing.failing(1));
}

} // namespace vx::test
