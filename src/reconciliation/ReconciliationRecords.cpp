/*
 * Picks the entity, account and values out of each record's XML and hands them to a
 * LedgerCurrentCheck. readRecord calls gather, which walks the record's elements to any depth, and
 * then adds the result to the side given by the kind.
 */
#include "reconciliation/ReconciliationRecords.h"
#include "xml/TextRules.h"
#include "xml/XmlNode.h"
#include <string_view>
#include <utility>

namespace vx {

namespace {
// What a record says to the check.
struct Gathered {
    // Views, not copies: they are used up within readRecord, while the record still exists.
    std::string_view entity, account;
    BalanceClosing::Values values;
};

void gather(const XmlNode& node, ReconciliationRecords::Kind kind, Gathered& g)
{
    if (!node.isElement())
        return;
    if (node.isTextElement()) {
        const std::string& name = node.name;
        const std::string_view text = node.elementText();
        BalanceClosing::Values& v = g.values;
        // A name met twice keeps its last text, and one never met stays empty. A plain ENTIDADE
        // counts in current-account records only; in a ledger record it is passed over.
        if (TextRules::isUpper(name, "CONTACONTABIL"))
            g.account = text;
        else if (TextRules::isUpper(name, "ENTIDADECTB")
                 || (kind == ReconciliationRecords::Kind::Current && TextRules::isUpper(name, "ENTIDADE")))
            g.entity = text;
        else if (TextRules::isUpper(name, "SALDOINICIAL"))
            v.saldoInicial = text;
        else if (TextRules::isUpper(name, "MOVIMENTODEBITO"))
            v.debito = text;
        else if (TextRules::isUpper(name, "MOVIMENTOCREDITO"))
            v.credito = text;
        else if (TextRules::isUpper(name, "SALDOFINAL"))
            v.saldoFinal = text;
        else if (TextRules::isUpper(name, "NATINICIAL"))
            v.natInicial = text;
        else if (TextRules::isUpper(name, "NATFINAL"))
            v.natFinal = text;
        return;
    }
    for (const auto& child : node.children)
        gather(*child, kind, g);
}
} // namespace

// `start` is taken by value, so the caller's sums stay unchanged if this reading is dropped.
ReconciliationRecords::ReconciliationRecords(Kind kind, LedgerCurrentCheck start)
    : kind_(kind)
    , check_(std::move(start))
{}

void ReconciliationRecords::readRecord(const XmlNode& record)
{
    Gathered g;
    gather(record, kind_, g);
    // addLedger ignores accounts the check does not hold: if it started with sums for account
    // "111" only, a ledger row for "112" changes nothing, yet is still counted below.
    if (kind_ == Kind::Ledger)
        check_.addLedger(g.entity, g.account, g.values);
    else
        check_.addCurrent(g.entity, g.account, g.values);
    countRecord();
}

} // namespace vx
