#pragma once
// The walk that both windows run over an AUDESP file (PERCORRE_XML), handed
// the elements that the file's reading along its check kept (ReadAlong): the
// document element must be one of the window's kinds, the exercise year must
// be the entity's, the month element advances the file slot. The records were
// read along the check. The first refusal stops the whole walk.
#include "xml/XmlDocument.h"
#include <QString>
#include <string>

namespace vx {

class ComparisonSession;

class AudespFileWalk : public XmlWalkVisitor {
public:
    // Handed the elements kept, never a document: no subtree is read for it.
    bool wantsSubtree(std::string_view, std::string_view, int) override { return false; }
    Action element(const XmlElementEvent& e) override { return PERCORRE_XML(e); }

    // One element, in document order.
    Action PERCORRE_XML(const XmlElementEvent& e);

    // What an element is to a reading, its parent being a record parent or not.
    enum class Role {
        Record,         // a container below a record parent: read by the record reading
        Year,           // gen:AnoExercicio: checked against the entity's year
        Month,          // gen:MesExercicio: advances the file slot
        MonthOtherwise, // a month element with another prefix: noted, to explain a missing month
        Other,          // nothing to the walk
    };
    // `isRecordParent(name)` is asked only for a container read in memory.
    template <class IsRecordParent>
    static Role roleOf(const XmlElementEvent& e, IsRecordParent&& isRecordParent)
    {
        if (e.isTextElement)
            return textRole(e.name);
        return e.node && isRecordParent(e.parentName) ? Role::Record : Role::Other;
    }
    // The role of a text element of this name.
    static Role textRole(std::string_view name);

protected:
    // `rollBackOnWrongYear`: the ledger window also rolls the database
    // transaction back when the year does not match.
    AudespFileWalk(ComparisonSession& window, bool rollBackOnWrongYear);

    virtual bool isAcceptedRoot(const std::string& upperName) const = 0;
    virtual QString wrongKindMessage() const = 0;

private:
    ComparisonSession& window_;
    bool rollBack_;
};

} // namespace vx
