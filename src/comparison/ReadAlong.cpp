#include "comparison/ReadAlong.h"
#include "comparison/AudespFileWalk.h"
#include "comparison/FileRecords.h"
#include "xml/TextRules.h"
#include <utility>

namespace vx {

ReadAlong::ReadAlong(std::string path, FileSlot slot, RecordParentTest isRecordParent,
                     const MakePerFileRecords& makeRecords)
    : path_(std::move(path))
    , startSlot_(slot)
    , slot_(slot)
    , isRecordParent_(isRecordParent)
{
    records_ = makeRecords(path_, slot_);
}

bool ReadAlong::wantsSubtree(std::string_view, std::string_view parentName, int)
{
    return isRecordParent_(parentName);
}

XmlWalkVisitor::Action ReadAlong::element(const XmlElementEvent& e)
{
    using Role = AudespFileWalk::Role;
    const Role role = AudespFileWalk::roleOf(e, isRecordParent_);
    bool keep = !rootSeen_;
    rootSeen_ = true;
    switch (role) {
    case Role::Record:
        // The first record is kept too (without its content): a walk may act
        // where the records begin, before anything a record raised.
        if (!recordSeen_) {
            recordSeen_ = true;
            keepElement(e);
        }
        try {
            records_->readRecord(*e.node);
        } catch (...) {
            failure_ = std::current_exception();
            return Action::Stop;
        }
        break;
    case Role::Month:
        // As the window's walk advances its slot: "0" -> "1" -> "2" -> "1".
        slot_ = slot_ == FileSlot::None ? FileSlot::First : slot_ == FileSlot::First ? FileSlot::Second : FileSlot::First;
        keep = true;
        break;
    case Role::Year:
    case Role::MonthOtherwise: keep = true; break;
    case Role::Other:
        // The entity the file's header names: the walk takes the first one.
        if (!entitySeen_ && e.isTextElement && !e.node && TextRules::isUpper(e.name, "GEN:ENTIDADE")) {
            entitySeen_ = true;
            keep = true;
        }
        break;
    }
    if (keep)
        keepElement(e);
    return Action::Continue;
}

void ReadAlong::keepElement(const XmlElementEvent& e)
{
    kept_.push_back({std::string(e.name), std::string(e.parentName), e.isTextElement, std::string(e.text), e.depth});
}

void ReadAlong::finish(std::exception_ptr failure)
{
    if (!failure_)
        failure_ = std::move(failure);
    // Rows whose last one was left open by the last record are sorted by
    // the merge, in their turn.
    if (failure_ || order_.empty() || records_->rowLeftOpen())
        return;
    try {
        records_->rows().sortByKey();
    } catch (...) {
        // The turn's own sort meets the same problem and says so.
    }
}

void ReadAlong::apply(XmlWalkVisitor& walk) const
{
    for (const KeptElement& k : kept_) {
        XmlElementEvent e;
        e.name = k.name;
        e.parentName = k.parentName;
        e.isTextElement = k.isTextElement;
        e.text = k.text;
        e.depth = k.depth;
        if (walk.element(e) == XmlWalkVisitor::Action::Stop)
            return;
    }
    if (failure_)
        std::rethrow_exception(failure_);
}

} // namespace vx
