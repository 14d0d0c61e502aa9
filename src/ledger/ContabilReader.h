#pragma once
// Reads one ledger-account file, already loaded into the window's XML
// document, into the per-file table CdsArq1: the walk over what its reading
// along the check kept; every account record (a container below
// "MOVIMENTOMENSAL") became a row there, by the row-complete rule of
// ContabilRecords.
#include "comparison/AudespFileWalk.h"

namespace vx {

class ContabilSession;

class ContabilReader : public AudespFileWalk {
public:
    // Whether the children of an element of this name are records.
    static bool recordParent(std::string_view name);
    // Whether an upper-cased document element name is of this kind, and the
    // message that refuses a file of another kind.
    static bool acceptedRoot(const std::string& upperName);
    static QString kindMessage();
    explicit ContabilReader(ContabilSession& window);

    // Rebuilds CdsArq1 and walks the document, with the wait dialog up.
    void Carregar();

protected:
    bool isAcceptedRoot(const std::string& upperName) const override;
    QString wrongKindMessage() const override;

private:
    ContabilSession& w_;
};

} // namespace vx
