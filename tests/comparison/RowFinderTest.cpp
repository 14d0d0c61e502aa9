#include "comparison/RowFinder.h"
#include "comparison/ReviewTableFixture.h"

namespace vx::test {

using RowFinderTest = ReviewTableFixture;

TEST_F(RowFinderTest, FindsCodePrefixOrPartOfTheNameAndWrapsAround)
{
    add(pairRow("111110100", {}, {{"NOME_CONPLA", "Caixa Geral"}}));
    add(pairRow("211110100", {}, {{"NOME_CONPLA", "Fornecedores"}}));
    add(pairRow("311110100", {}, {{"NOME_CONPLA", "Caixa Econômica"}}));
    add(pairRow("411110100", {}, {{"NOME_CONPLA", "Crédito a Receber"}}));
    RowFinder f(table, "CONTACONTABIL");
    struct Case {
        const char* text;
        int current;
        int expected;
    };
    const Case cases[] = {
        {"2111", -1, 1},  // code prefix
        {"1101", -1, -1}, // a code matches from its start only
        {"caixa", -1, 0}, // part of the name, case ignored
        {"caixa", 0, 2},  // the next match after the current row
        {"caixa", 2, 0},  // after the last row, from the top
        {"econôm", 0, 2}, // accented text
        {"ECONOM", 0, 2}, // accents and case ignored both ways
        {"Caixa Econômica", 0, 2},
        {"CAIXA ECONOMICA", 0, 2},
        {"cáíxã", 2, 0},
        {"  forn ", 0, 1},
        {"zzz", 0, -1},
        {"   ", 0, -1},
        {"credito", -1, 3},
        {"CRÉDITO", -1, 3},
        {"crèdito", -1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.next(QString::fromUtf8(c.text), c.current), c.expected) << c.text << " after " << c.current;
}

TEST_F(RowFinderTest, SearchesOnlyTheRowsShown)
{
    add(pairRow("1", {}, {{"NOME_CONPLA", "Caixa"}, {"SITUACAO", "DF"}}));
    add(pairRow("2", {}, {{"NOME_CONPLA", "Caixa"}}));
    add(pairRow("3", {}, {{"NOME_CONPLA", "Caixa"}, {"SITUACAO", "DF"}}));
    table.setFilterText("SITUACAO = 'DF'");
    table.setFiltered(true);
    RowFinder f(table, "CONTACONTABIL");
    EXPECT_EQ(f.next(QStringLiteral("2"), -1), -1);
    EXPECT_EQ(f.next(QStringLiteral("caixa"), 0), 1);
    // A grid that hides rows of its own hands its positions over.
    std::vector<int> shown = {1};
    EXPECT_EQ(f.next(QStringLiteral("caixa"), -1, 1, [&](int p) { return shown[std::size_t(p)]; }), 0);
}

} // namespace vx::test
