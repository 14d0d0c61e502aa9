#pragma once
// The two files of a comparison (see SlotFile) and when the analysis was
// last saved. Kept by the window; written into the saved analysis as named
// values of its table (the packet's PARAMS attributes), which older saved
// analyses lack: they load with nothing known of their files.
#include "comparison/SlotFile.h"
#include <QDateTime>
#include <QString>

namespace vx {

class MemTable;

class ComparisonFiles {
public:
    SlotFile slot[2]; // slot 1 and slot 2
    QDateTime savedAt; // invalid: not saved, or saved by an older version

    SlotFile& of(int slotNumber) { return slot[slotNumber - 1]; }
    const SlotFile& of(int slotNumber) const { return slot[slotNumber - 1]; }
    void clear();

    // Puts what is known into the table's named values (the save time is
    // written as an ISO 8601 date with its offset, whatever the locale).
    void store(MemTable& table) const;
    // Takes what a loaded table says of its files; names it lacks stay unknown.
    static ComparisonFiles from(const MemTable& table);

    // The line above the grid: "Arquivo 1 (aceito): A.xml — 03/2024   Arquivo 2
    // (gerado): B.xml — 03/2024   Análise salva em 18/12/2026 14:05"; the
    // save time alone when no file is known; "" when nothing is known.
    QString caption() const;
    // "aceito 03/24" for the report's captions; "Arquivo 1" when the slot's
    // month is unknown.
    QString shortRole(int slotNumber) const;
};

} // namespace vx
