#include "comparison/AudespFileWalk.h"
#include "comparison/ComparisonSession.h"
#include "xml/TextRules.h"

namespace vx {

AudespFileWalk::AudespFileWalk(ComparisonSession& window, bool rollBackOnWrongYear)
    : window_(window)
    , rollBack_(rollBackOnWrongYear)
{}

namespace {
// The name without its prefix.
std::string_view localName(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
// A header value as the file writes it, without the blanks around it.
QString headerText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
}

} // namespace

AudespFileWalk::Role AudespFileWalk::textRole(std::string_view name)
{
    if (TextRules::isUpper(name, "GEN:ANOEXERCICIO"))
        return Role::Year;
    if (TextRules::isUpper(name, "GEN:MESEXERCICIO"))
        return Role::Month;
    if (TextRules::isUpper(localName(name), "MESEXERCICIO"))
        return Role::MonthOtherwise;
    return Role::Other;
}

XmlWalkVisitor::Action AudespFileWalk::PERCORRE_XML(const XmlElementEvent& e)
{
    ComparisonSession& w = window_;
    if (w.SITUACAO == WalkStatus::Rejected)
        return Action::Stop;
    if (w.SITUACAO == WalkStatus::NotStarted) {
        if (!isAcceptedRoot(TextRules::asciiUpper(e.name))) {
            w.refuseFile({ReadingRefusal::Reason::WrongKind, wrongKindMessage()});
            return Action::Stop;
        }
        w.SITUACAO = WalkStatus::Reading;
    }

    // Only the elements the reading along the check kept come here (see
    // ReadAlong); the first record among them, without its content.
    switch (e.isTextElement ? textRole(e.name) : Role::Other) {
    case Role::Year:
        if (!w.checkExerciseYear(e.text, rollBack_))
            return Action::Stop;
        w.fileRead.year = headerText(e.text);
        break;
    case Role::Month:
        w.fileRead.month = headerText(e.text);
        w.advanceSlot();
        break;
    case Role::MonthOtherwise: w.noteMonthElementWrittenAs(e.name); break;
    case Role::Record: // read along the check, never here
    case Role::Other:
        // The entity the file's header names (the first one met).
        if (e.isTextElement && !e.node && w.fileRead.entity.isEmpty() && TextRules::isUpper(e.name, "GEN:ENTIDADE"))
            w.fileRead.entity = headerText(e.text);
        break;
    }
    return w.SITUACAO == WalkStatus::Rejected ? Action::Stop : Action::Continue;
}

} // namespace vx
