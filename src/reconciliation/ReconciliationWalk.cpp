#include "reconciliation/ReconciliationWalk.h"
#include "current/CorrenteReader.h"
#include "comparison/ComparisonSession.h"
#include "ledger/ContabilReader.h"
#include "xml/TextRules.h"

namespace vx {

ReconciliationWalk::ReconciliationWalk(ComparisonSession& window, Kind kind, DescriptorCheck check)
    // The ledger window rolls the transaction back on a wrong year; so does this walk for a ledger file.
    : AudespFileWalk(window, kind == Kind::Ledger)
    , kind_(kind)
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
            sawMonth_ = true;
        } else if (TextRules::isUpper(e.name, "GEN:ANOEXERCICIO")) {
            year_.assign(e.text);
        } else if (TextRules::isUpper(e.name, "GEN:ENTIDADE")) {
            entity_.assign(e.text);
        }
    } else if (e.depth > 0 && !checked_ && recordTest(kind_)(e.parentName)) {
        // The descriptor comes before the records: the pair is checked where
        // the first record is met (the reading keeps its place), before
        // anything the records raised.
        if (!runDescriptorCheck())
            return Action::Stop;
    }
    return PERCORRE_XML(e);
}

} // namespace vx
