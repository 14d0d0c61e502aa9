/*
 * Builds a fixed chart of accounts in memory, the same on each call. The accounts written out by
 * hand go in first, then four nested loops generate a regular tree of classes, groups, subgroups
 * and analytic accounts. Both go through one helper that drops a code already present, so the
 * order matters: the hand-written rows win over generated ones.
 */
#include "support/TestChartRows.h"
#include <set>

namespace vx::test {

std::vector<TestChartRow> testChartRows()
{
    std::vector<TestChartRow> rows;
    std::set<std::string> present;
    const auto add = [&](const std::string& code, const std::string& name, const char* type, const char* nature,
                         const std::string& group, const char* specific) {
        // insert() reports false for a code seen before. So 111000000 stays "Ativo Circulante" and
        // does not become "Subgrupo 1.1.1 de Ativo" when the loops reach it.
        if (present.insert(code).second)
            rows.push_back({code, name, type, nature, group, specific});
    };
    // Accounts that the sample files and the tests name.
    add("111000000", "Ativo Circulante", "S", "D", "1", "");
    add("111110100", "Caixa e Equivalentes de Caixa em Moeda Nacional", "A", "D", "1", "");
    add("111110200", "Bancos Conta Movimento – Recursos Próprios", "A", "D", "1", "");
    add("112100000", "Créditos Tributários a Receber", "A", "D", "1", "");
    add("211100000", "Pessoal a Pagar", "A", "C", "2", "");
    add("522110000", "Dotação Orçamentária Inicial", "A", "D", "5", "");
    add("621100000", "Previsão Inicial da Receita", "A", "C", "6", "");
    add("622110000", "Crédito Disponível", "A", "C", "6", "");
    add("821110000", "Disponibilidade por Destinação de Recursos", "A", "C", "8", "");
    // The rest of the chart: classes, groups and subgroups (synthetic) and
    // three analytic accounts under each subgroup.
    const char* const classes[8] = {"Ativo",
                                    "Passivo e Patrimônio Líquido",
                                    "Variação Patrimonial Diminutiva",
                                    "Variação Patrimonial Aumentativa",
                                    "Controles da Aprovação do Planejamento e Orçamento",
                                    "Controles da Execução do Planejamento e Orçamento",
                                    "Controles Devedores",
                                    "Controles Credores"};
    for (int c = 1; c <= 8; ++c) {
        const std::string classe = classes[c - 1];
        // Odd classes get D and even ones C, in agreement with the hand-written rows above.
        const char* nature = c % 2 == 1 ? "D" : "C";
        const std::string cs = std::to_string(c);
        add(cs + "00000000", classe, "S", nature, cs, "");
        for (int g = 1; g <= 4; ++g) {
            const std::string gs = std::to_string(g);
            add(cs + gs + "0000000", classe + " – Grupo " + gs, "S", nature, cs, "");
            for (int s = 1; s <= 3; ++s) {
                const std::string ss = std::to_string(s);
                add(cs + gs + ss + "000000", "Subgrupo " + cs + "." + gs + "." + ss + " de " + classe, "S", nature,
                    cs, "");
                for (int a = 1; a <= 3; ++a) {
                    const std::string as = std::to_string(a);
                    // The first four digits are the loop counters: c=2, g=3, s=1, a=2 gives
                    // 231200000, shown in the name as 2.3.1.2.
                    add(cs + gs + ss + as + "00000",
                        "Conta Analítica " + cs + "." + gs + "." + ss + "." + as + " – Movimentação e Apuração", "A",
                        nature, cs, "Específica de execução orçamentária");
                }
            }
        }
    }
    // The loops make 8 × 53 = 424 codes, four of them already taken by the nine hand-written rows,
    // which leaves 429 rows.
    return rows;
}

} // namespace vx::test
