/*
 * Generates small ledger and current-account XML files from plain records and supplies a table of
 * cases with the expected verdict for each. A test passes the two record lists of a case to
 * ledgerFile and currentFile, which wrap each record in the element of their kind and put a
 * descriptor in front. The resulting bytes go to the check, whose description for account 111 is
 * compared with the expected text. Both builders default to the same year, month and entity, so a
 * pair built without those arguments belongs together.
 */
#pragma once
// Hand-made pairs of a ledger file and a current-account file for the check
// of one against the other, shared by the engine's tests and the command
// line's: each case names the records of account 111 (and others) in both
// files and what the result must say about account 111.
#include <QByteArray>
#include <string>
#include <vector>

namespace vx::test {

// One account record: entity, account, initial balance and nature, debits,
// credits, final balance and nature, as the file writes them.
struct Rec {
    // Values are kept as raw text so that a case can hold odd spellings such as "20." or
    // "cinquenta". For entity and account, null and empty differ: null leaves the element out,
    // empty writes it with no content.
    QByteArray entity, account, saldoInicial, natInicial, debito, credito, saldoFinal, natFinal;
};

// The expected text is compared in full, so when several things differ it must list them in the
// order and wording of the check.
struct ReconciliationCase {
    const char* name;
    std::vector<Rec> ledger;
    std::vector<Rec> current;
    std::string expected; // DESCSITUACAO of the row of account 111 ("" agrees)
};

// Amounts and natures are written even when empty, so a nature of "" gives an empty NatInicial
// element. Nothing is escaped: a value containing & or < would break the XML.
inline QByteArray recordBody(const Rec& r)
{
    QByteArray out;
    if (!r.entity.isNull())
        out += "<EntidadeCTB>" + r.entity + "</EntidadeCTB>";
    if (!r.account.isNull())
        out += "<ContaContabil>" + r.account + "</ContaContabil>";
    out += "<SaldoInicial>" + r.saldoInicial + "</SaldoInicial><NatInicial>" + r.natInicial
        + "</NatInicial><MovimentoDebito>" + r.debito + "</MovimentoDebito><MovimentoCredito>" + r.credito
        + "</MovimentoCredito><SaldoFinal>" + r.saldoFinal + "</SaldoFinal><NatFinal>" + r.natFinal + "</NatFinal>";
    return out;
}

// The parameters come as year, month, entity, but the entity is written before the month. All
// three have the same type, so the compiler won't notice swapped arguments. The gen prefix must be
// declared by the root element around it.
inline QByteArray descriptor(const QByteArray& year, const QByteArray& month, const QByteArray& entity)
{
    return "<gen:Descritor><gen:AnoExercicio>" + year + "</gen:AnoExercicio><gen:Entidade>" + entity
        + "</gen:Entidade><gen:MesExercicio>" + month + "</gen:MesExercicio></gen:Descritor>";
}

// An empty record list still gives a well-formed file with an empty MovimentoMensal. The root
// element differs from that of currentFile.
inline QByteArray ledgerFile(const std::vector<Rec>& recs, const QByteArray& year = "2024",
                             const QByteArray& month = "3", const QByteArray& entity = "1")
{
    QByteArray body;
    for (const Rec& r : recs)
        body += "<ContaMovimento>" + recordBody(r) + "</ContaMovimento>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BalanceteContabilGeral "
           "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\">"
        + descriptor(year, month, entity) + "<MovimentoMensal>" + body + "</MovimentoMensal></BalanceteContabilGeral>";
}

inline QByteArray currentFile(const std::vector<Rec>& recs, const QByteArray& year = "2024",
                              const QByteArray& month = "3", const QByteArray& entity = "1")
{
    QByteArray body;
    // Numbers the records from 1, so that several records of the same account each get a different
    // identification.
    int n = 0;
    for (const Rec& r : recs)
        body += "<ContaCorrenteDespesa>" + recordBody(r) + "<Identificacao><gen:UO>" + QByteArray::number(++n)
            + "</gen:UO></Identificacao></ContaCorrenteDespesa>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DetalheMovimentoMensal "
           "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\">"
        + descriptor(year, month, entity) + "<MovimentoMensal>" + body + "</MovimentoMensal></DetalheMovimentoMensal>";
}

// Account 111 of entity 1: initial 100.00 D, debits 50.00, credits 20.00, final 130.00 D.
inline Rec ledger111()
{
    // The figures are consistent as a debit balance: 100.00 + 50.00 - 20.00 = 130.00. Cases change
    // one of them at a time to cause a single difference.
    return {"1", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"};
}

// Amounts are compared between the files, not within one: an initial balance of 99.99 no longer
// adds up to the final 130.00, yet just "saldo inicial" is expected. Rows are matched by entity
// and account together, so account 111 of entity 2 does not stand in for that of entity 1.
inline const std::vector<ReconciliationCase>& reconciliationCases()
{
    // Current accounts are added up before comparing. In the agreeing case 60.00 + 40.00 = 100.00
    // and 80.00 + 50.00 = 130.00. With natures, 150.00 C and 50.00 D give -150.00 + 50.00 =
    // -100.00, equal to the ledger's 100.00 C. With comma decimals, 60,00 + 40,5 = 100.50 and
    // 80,25 + 50,25 = 130.50.
    static const std::vector<ReconciliationCase> cases = {
        {"agreeing",
         {ledger111(), {"1", "222", "5.00", "D", "0.00", "0.00", "5.00", "D"}},
         {{"1", "111", "60.00", "D", "30.00", "10.00", "80.00", "D"},
          {"1", "111", "40.00", "D", "20.00", "10.00", "50.00", "D"}},
         ""},
        {"initial balance differs",
         {ledger111()},
         {{"1", "111", "99.99", "D", "50.00", "20.00", "130.00", "D"}},
         "saldo inicial"},
        {"debits differ", {ledger111()}, {{"1", "111", "100.00", "D", "50.01", "20.00", "130.00", "D"}}, "débitos"},
        {"credits differ", {ledger111()}, {{"1", "111", "100.00", "D", "50.00", "19.00", "130.00", "D"}}, "créditos"},
        {"final balance differs",
         {ledger111()},
         {{"1", "111", "100.00", "D", "50.00", "20.00", "131.00", "D"}},
         "saldo final"},
        {"credit natures sum with their sign",
         {{"1", "111", "100.00", "C", "0.00", "0.00", "100.00", "C"}},
         {{"1", "111", "150.00", "C", "0.00", "0.00", "150.00", "C"},
          {"1", "111", "50.00", "D", "0.00", "0.00", "50.00", "D"}},
         ""},
        {"same amount of the other nature differs",
         {ledger111()},
         {{"1", "111", "100.00", "C", "50.00", "20.00", "130.00", "D"}},
         "saldo inicial"},
        {"zero balance needs no nature",
         {{"1", "111", "0.00", "", "10.00", "10.00", "0", "D"}},
         {{"1", "111", "0", " ", "10.00", "10.00", "0.00", "C"}},
         ""},
        {"comma decimals and more decimals",
         {{"1", "111", "100.50", "D", "50", "20.00", "130.500", "D"}},
         {{"1", "111", "60,00", "D", "50,00", "20", "80,25", "D"},
          {"1", "111", "40,5", "D", "0,00", "0,000", "50,25", "D"}},
         ""},
        {"entity codes written differently",
         {{"01", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         {{"001", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         ""},
        {"ledger account missing",
         {{"1", "222", "5.00", "D", "0.00", "0.00", "5.00", "D"}},
         {{"1", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         "conta contábil ausente no balancete"},
        {"ledger account of another entity",
         {{"2", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         {{"1", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         "conta contábil ausente no balancete"},
        {"value that is not a number",
         {ledger111()},
         {{"1", "111", "100.00", "D", "cinquenta", "20.00", "130.00", "D"}},
         "valor não numérico nas contas correntes"},
        {"amounts in every form the schema accepts",
         {{"1", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         {{"1", "111", "+100.00", "D", " 50.00", "20.", "130.0", "D"}},
         ""},
        {"thousands separator is not a number",
         {{"1", "111", "1.000,00", "D", "0.00", "0.00", "1000.00", "D"}},
         {{"1", "111", "1000.00", "D", "0.00", "0.00", "1000.00", "D"}},
         "valor não numérico no balancete"},
        {"nature other than D or C",
         {ledger111()},
         {{"1", "111", "100.00", "X", "50.00", "20.00", "130.00", "D"}},
         "natureza inválida nas contas correntes"},
        {"ledger account repeated",
         {ledger111(), ledger111()},
         {{"1", "111", "100.00", "D", "50.00", "20.00", "130.00", "D"}},
         "conta contábil repetida no balancete"},
    };
    // The list is static, built on the first call, so the reference stays valid for callers that
    // loop over it.
    return cases;
}

} // namespace vx::test
