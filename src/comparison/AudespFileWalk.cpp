#include "comparison/AudespFileWalk.h"
#include "comparison/ComparisonWindow.h"
#include "xml/TextRules.h"

namespace vx {

AudespFileWalk::AudespFileWalk(ComparisonWindow& window, bool rollBackOnWrongYear)
    : window_(window)
    , rollBack_(rollBackOnWrongYear)
{}

bool AudespFileWalk::wantsSubtree(std::string_view, std::string_view parentName, int)
{
    // A child of a record parent may be a record: it is read into memory so
    // that the record reader can see all of it.
    return isRecordParent(parentName);
}

namespace {
// The name without its prefix.
std::string_view localName(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
} // namespace

XmlWalkVisitor::Action AudespFileWalk::PERCORRE_XML(const XmlElementEvent& e)
{
    ComparisonWindow& w = window_;
    if (w.SITUACAO == WalkStatus::Rejected)
        return Action::Stop;
    if (w.SITUACAO == WalkStatus::NotStarted) {
        if (!isAcceptedRoot(TextRules::asciiUpper(e.name))) {
            w.rejectFile(wrongKindMessage());
            return Action::Stop;
        }
        w.SITUACAO = WalkStatus::Reading;
    }

    if (e.isTextElement) {
        if (TextRules::isUpper(e.name, "GEN:ANOEXERCICIO")) {
            if (!w.checkExerciseYear(e.text, rollBack_))
                return Action::Stop;
        } else if (TextRules::isUpper(e.name, "GEN:MESEXERCICIO")) {
            w.advanceSlot();
        } else if (TextRules::isUpper(localName(e.name), "MESEXERCICIO")) {
            w.noteMonthElementWrittenAs(e.name);
        }
    } else if (e.node && isRecordParent(e.parentName)) {
        readRecord(*e.node);
    }
    return w.SITUACAO == WalkStatus::Rejected ? Action::Stop : Action::Continue;
}

} // namespace vx
