#pragma once
// What one file slot of a comparison holds: the file read into it (name,
// path and size at the time) and what its header says (month, exercise year
// and entity). The reading fills it; the window keeps one per slot, shows
// them above the grid and stores them with the saved analysis.
#include <QString>
#include <QtGlobal>

namespace vx {

class SlotFile {
public:
    QString fileName; // the name without its folder; empty: nothing known of the slot
    QString path;     // absolute path when read
    qint64 size = -1; // bytes when read; -1 unknown
    QString month;    // gen:MesExercicio as written (trimmed); empty when unknown
    QString year;     // gen:AnoExercicio as written (trimmed)
    QString entity;   // gen:Entidade as written (trimmed); empty when the file names none

    bool known() const { return !fileName.isEmpty(); }
    // Notes the name, absolute path and size of the file at `path`.
    void takeFile(const QString& path);
    // "03/2024": the month with two digits and the year; "" when the month is unknown.
    QString period() const;
    // "03/24": the same with the year's last two digits, for narrow captions.
    QString shortPeriod() const;
    // "aceito" for slot 1 (the file AUDESP accepted), "gerado" for slot 2.
    static QString role(int slot);
    // "Arquivo 1 (aceito): NOME.xml — 03/2024"; "Arquivo 1 (aceito): —" when unknown.
    QString caption(int slot) const;
};

} // namespace vx
