#include "comparison/RowsReadAhead.h"
#include "comparison/AudespFileWalk.h"
#include "xml/XmlEventSpill.h"
#include <utility>

namespace vx {

// Hands the records to the record reading and keeps the elements before the
// first one. Gives up (unusable) on an element among the records that the
// window's walk would act upon: the window then reads the file itself.
class RowsReadAhead::Walk : public XmlWalkVisitor {
public:
    Walk(RowsReadAhead& ahead, const std::atomic<bool>& stop)
        : ahead_(ahead)
        , stop_(stop)
    {}

    bool usable() const { return usable_ && months_ == 1; }

    bool wantsSubtree(std::string_view, std::string_view parentName, int) override
    {
        return ahead_.isRecordParent_(parentName);
    }

    Action element(const XmlElementEvent& e) override
    {
        using Role = AudespFileWalk::Role;
        if (stop_.load(std::memory_order_relaxed))
            return giveUp();
        const Role role = AudespFileWalk::roleOf(e, ahead_.isRecordParent_);
        if (role == Role::Record) {
            inRecords_ = true;
            ahead_.records_->readRecord(*e.node);
            return Action::Continue;
        }
        if (inRecords_)
            return role == Role::Other ? Action::Continue : giveUp();
        if (role == Role::Month)
            ++months_;
        ahead_.header_.push_back(
            {std::string(e.name), std::string(e.parentName), e.isTextElement, std::string(e.text), e.depth});
        return Action::Continue;
    }

private:
    Action giveUp()
    {
        usable_ = false;
        return Action::Stop;
    }

    RowsReadAhead& ahead_;
    const std::atomic<bool>& stop_;
    bool inRecords_ = false;
    bool usable_ = true;
    int months_ = 0;
};

RowsReadAhead::RowsReadAhead(std::string path, FileSlot slot, RecordParentTest isRecordParent,
                             MakePerFileRecords makeRecords)
    : path_(std::move(path))
    , slot_(slot)
    , isRecordParent_(isRecordParent)
    , makeRecords_(std::move(makeRecords))
    , table_("CdsArq1")
{}

void RowsReadAhead::read(XmlEventSpill& events, const std::atomic<bool>& stop) noexcept
{
    try {
        // Noted before the recording is looked at: a change from here on
        // shows when the rows are offered.
        stamp_ = FileStamp::of(path_);
        if (events.path() != path_ || !events.fileUnchanged())
            return;
        records_ = makeRecords_(table_, path_);
        table_.createDataSet();
        table_.disableControls();
        table_.keepRowsInBlocks();
        Walk walk(*this, stop);
        events.replay(walk, {});
        if (!walk.usable()) {
            table_.close();
            return;
        }
        // A row left open by the last record stays open, as the reading
        // leaves it.
        ready_.store(true, std::memory_order_release);
    } catch (...) {
        // Memory short, or a record the reading refuses: the window's own
        // reading meets the same in its place and says so.
        table_.close();
    }
}

bool RowsReadAhead::fits(const std::string& path, FileSlot slot) const
{
    return ready_.load(std::memory_order_acquire) && path == path_ && slot == slot_ && stamp_ == FileStamp::of(path_);
}

void RowsReadAhead::walkHeader(XmlWalkVisitor& visitor) const
{
    for (const HeaderElement& h : header_) {
        XmlElementEvent e;
        e.name = h.name;
        e.parentName = h.parentName;
        e.isTextElement = h.isTextElement;
        e.text = h.text;
        e.depth = h.depth;
        if (visitor.element(e) == XmlWalkVisitor::Action::Stop)
            return;
    }
}

} // namespace vx
