#pragma once
// Reads one current-account file, already loaded into the window's XML
// document, into the per-file table CdsArq1: the walk over what its reading
// along the check kept checks the document element and the exercise year and
// advances the file slot at the month element; every record (a container
// below one of the six record parents) became one row there (CorrenteRecords),
// whose identity is the record's name, its account and the text of all its
// other elements (CORRENTE).
#include "comparison/AudespFileWalk.h"
#include <QString>

namespace vx {

class CorrenteSession;

class CorrenteReader : public AudespFileWalk {
public:
    // Whether the children of an element of this name are records.
    static bool recordParent(std::string_view name);
    // Whether an upper-cased document element name is of this kind, and the
    // message that refuses a file of another kind.
    static bool acceptedRoot(const std::string& upperName);
    static QString kindMessage();
    explicit CorrenteReader(CorrenteSession& window);

    // Rebuilds CdsArq1 and walks the document, with the wait dialog up.
    // `Arq` is the file's path; `Num` the reading's number (always 1).
    void carregar(const QString& Arq, int Num);

protected:
    bool isAcceptedRoot(const std::string& upperName) const override;
    QString wrongKindMessage() const override;

private:
    CorrenteSession& w_;
};

} // namespace vx
