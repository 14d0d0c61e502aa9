/*
 * Reads one XML file in document order, picks up the descriptor's month, year and entity, and
 * turns each record into one call of the sink. The first node met under a record parent triggers
 * the descriptor check, whose answer is remembered; a refusal stops the walk before that record is
 * summed. The caller must call finish() after the walk, since it runs the same check for a file in
 * which no record was met. The kind given at construction chooses the ledger or the
 * current-account rules for document elements, messages, record parents and entity names.
 */
#include "reconciliation/ReconciliationWalk.h"
#include "current/CorrenteReader.h"
#include "comparison/ComparisonWindow.h"
#include "ledger/ContabilReader.h"
#include "xml/TextRules.h"

namespace vx {

// Entity and account are views, not copies: they hold only as long as the record's text does, so a
// sink that needs them later must copy them. Whatever the record lacks stays empty.
struct ReconciliationWalk::Gathered {
    std::string_view entity, account;
    BalanceClosing::Values values;
};

ReconciliationWalk::ReconciliationWalk(ComparisonWindow& window, Kind kind, RecordSink sink, DescriptorCheck check)
    // The ledger window rolls the transaction back on a wrong year; so does this walk for a ledger file.
    : AudespFileWalk(window, kind == Kind::Ledger)
    , kind_(kind)
    , sink_(std::move(sink))
    , check_(std::move(check))
{}

bool ReconciliationWalk::acceptedRoot(Kind kind, const std::string& upper)
{
    return kind == Kind::Ledger ? ContabilReader::acceptedRoot(upper) : CorrenteReader::acceptedRoot(upper);
}

QString ReconciliationWalk::kindMessage(Kind kind)
{
    return kind == Kind::Ledger ? ContabilReader::kindMessage() : CorrenteReader::kindMessage();
}

ReconciliationWalk::RecordTest ReconciliationWalk::recordTest(Kind kind)
{
    return kind == Kind::Ledger ? &ContabilReader::recordParent : &CorrenteReader::recordParent;
}

bool ReconciliationWalk::isAcceptedRoot(const std::string& upper) const
{
    return acceptedRoot(kind_, upper);
}

QString ReconciliationWalk::wrongKindMessage() const
{
    return kindMessage(kind_);
}

bool ReconciliationWalk::isRecordParent(std::string_view name) const
{
    return recordTest(kind_)(name);
}

bool ReconciliationWalk::runDescriptorCheck()
{
    // The check shows messages and stores the descriptor's codes, so later calls only repeat the
    // first answer. A walk built without a check accepts the file.
    if (checked_)
        return !refused_;
    checked_ = true;
    refused_ = check_ && !check_(*this);
    return !refused_;
}

bool ReconciliationWalk::finish()
{
    return runDescriptorCheck();
}

XmlWalkVisitor::Action ReconciliationWalk::element(const XmlElementEvent& e)
{
    if (refused_)
        return Action::Stop;
    if (e.isTextElement) {
        if (TextRules::isUpper(e.name, "GEN:MESEXERCICIO")) {
            month_.assign(e.text);
            // Noted apart from the text, because an empty month element leaves month_ as "" just
            // as a missing one does.
            sawMonth_ = true;
        } else if (TextRules::isUpper(e.name, "GEN:ANOEXERCICIO")) {
            year_.assign(e.text);
        } else if (TextRules::isUpper(e.name, "GEN:ENTIDADE")) {
            entity_.assign(e.text);
        }
    } else if (e.node && e.depth > 0 && isRecordParent(e.parentName) && !checked_) {
        // The descriptor comes before the records: the pair is checked as
        // soon as the first record is met, before any sum is taken.
        if (!runDescriptorCheck())
            return Action::Stop;
    }
    return PERCORRE_XML(e);
}

void ReconciliationWalk::readRecord(const XmlNode& record)
{
    Gathered g;
    gather(record, g);
    if (sink_)
        sink_(g.entity, g.account, g.values);
}

void ReconciliationWalk::gather(const XmlNode& node, Gathered& g) const
{
    // Descends through nested elements until it reaches text, so a value is found at whatever
    // depth it stands; when a name occurs twice, the later one wins. A plain ENTIDADE counts as
    // the record's entity in current-account files only; in a ledger file it is passed over and
    // ENTIDADECTB alone gives the entity.
    if (!node.isElement())
        return;
    if (node.isTextElement()) {
        const std::string& name = node.name;
        const std::string_view text = node.elementText();
        BalanceClosing::Values& v = g.values;
        if (TextRules::isUpper(name, "CONTACONTABIL"))
            g.account = text;
        else if (TextRules::isUpper(name, "ENTIDADECTB")
                 || (kind_ == Kind::Current && TextRules::isUpper(name, "ENTIDADE")))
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
        gather(*child, g);
}

} // namespace vx
