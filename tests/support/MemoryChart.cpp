#include "support/MemoryChart.h"

namespace vx::test {

namespace {

std::string withoutTrailingBlanks(std::string code)
{
    while (!code.empty() && code.back() == ' ')
        code.pop_back();
    return code;
}

} // namespace

// The rows of one look; a code the look did not cover is looked up then.
class MemoryChart::Answers : public ChartAnswers {
public:
    Answers(MemoryChart& chart, std::map<std::string, ConplaRow> answers)
        : chart_(chart)
        , answers_(std::move(answers))
    {}
    ConplaRow answer(const std::string& code) override
    {
        const auto found = answers_.find(code);
        return found == answers_.end() ? chart_.lookUp(code) : found->second;
    }

private:
    MemoryChart& chart_;
    std::map<std::string, ConplaRow> answers_;
};

MemoryChart::MemoryChart(const std::vector<Row>& rows)
{
    for (const Row& r : rows)
        rows_.emplace(withoutTrailingBlanks(r.code), ConplaRow{true, r.name, r.type});
}

std::vector<MemoryChart::Row> MemoryChart::testDatabaseRows()
{
    std::vector<Row> rows = {
        {"111000000", "Ativo Circulante", "S"},
        {"111110100", "Caixa e Equivalentes de Caixa em Moeda Nacional", "A"},
        {"111110200", "Bancos Conta Movimento – Recursos Próprios", "A"},
        {"112100000", "Créditos Tributários a Receber", "A"},
        {"211100000", "Pessoal a Pagar", "A"},
        {"522110000", "Dotação Orçamentária Inicial", "A"},
        {"621100000", "Previsão Inicial da Receita", "A"},
        {"622110000", "Crédito Disponível", "A"},
        {"821110000", "Disponibilidade por Destinação de Recursos", "A"},
    };
    // Classes, groups and subgroups (synthetic) and three analytic accounts
    // under each subgroup; a code already given keeps its row.
    const char* const classes[] = {"Ativo",
                                   "Passivo e Patrimônio Líquido",
                                   "Variação Patrimonial Diminutiva",
                                   "Variação Patrimonial Aumentativa",
                                   "Controles da Aprovação do Planejamento e Orçamento",
                                   "Controles da Execução do Planejamento e Orçamento",
                                   "Controles Devedores",
                                   "Controles Credores"};
    for (int c = 1; c <= 8; ++c) {
        const std::string classe = classes[c - 1];
        const std::string cs = std::to_string(c);
        rows.push_back({cs + "00000000", classe, "S"});
        for (int g = 1; g <= 4; ++g) {
            const std::string gs = std::to_string(g);
            rows.push_back({cs + gs + "0000000", classe + " – Grupo " + gs, "S"});
            for (int s = 1; s <= 3; ++s) {
                const std::string ss = std::to_string(s);
                rows.push_back({cs + gs + ss + "000000", "Subgrupo " + cs + "." + gs + "." + ss + " de " + classe, "S"});
                for (int a = 1; a <= 3; ++a) {
                    const std::string as = std::to_string(a);
                    rows.push_back({cs + gs + ss + as + "00000",
                                    "Conta Analítica " + cs + "." + gs + "." + ss + "." + as
                                        + " – Movimentação e Apuração",
                                    "A"});
                }
            }
        }
    }
    return rows;
}

ConplaRow MemoryChart::find(const std::string& code) const
{
    const auto found = rows_.find(withoutTrailingBlanks(code));
    return found == rows_.end() ? ConplaRow{} : found->second;
}

ConplaRow MemoryChart::lookUp(const std::string& code)
{
    ++singleLookups;
    return find(code);
}

std::unique_ptr<ChartAnswers> MemoryChart::answersFor(const std::vector<std::string>& codes)
{
    ++looks;
    std::map<std::string, ConplaRow> answers;
    for (const std::string& code : codes)
        answers.emplace(code, find(code));
    return std::make_unique<Answers>(*this, std::move(answers));
}

} // namespace vx::test
