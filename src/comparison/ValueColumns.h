#pragma once
// The values each file gives a comparison row, declared once: the file's
// element (which names the per-file table's field too), the comparison
// table's column of each file (a base name and the file's slot:
// SALDOINICIAL1, SALDOINICIAL2, ...), its width, how the grids head and size
// it, where the analysis compares it and how a row whose pair differs first
// there is marked, and how the summaries and the printed analyses name it.
// The tables, the readings, the merge, the analysis, the marks of the grid and
// of the printed analysis, the summaries, the exports and the closing check
// all go by this list, so that a value added here reaches every one of them.
#include "memtable/MemTable.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The two kinds of file compared, where their comparison tables differ.
enum class FileKind { Ledger, Current };

struct ValueColumn {
    // Which value it is, for the steps that give each value a part of its own
    // (the closing check's sum, the places on the printed analyses).
    enum Id { NatInicial, SaldoInicial, Credito, Debito, SaldoFinal, NatFinal, Count };

    Id id;
    std::string_view base;       // the comparison column without its slot: "CREDITO"
    std::string_view element;    // the file's element, upper-cased, and the per-file field: "MOVIMENTOCREDITO"
    int width;                   // characters
    bool amount;                 // an amount (else a nature): shown the Brazilian way, written as a number cell
    int compared;                // its turn in the analysis, from 1: only the first pair that differs counts
    std::string_view difference; // DESCSITUACAO of a row whose first differing pair is this one
    std::string_view kind;       // the summaries' name of that difference
    std::string_view heading;    // the grids' heading, followed by the file: "Crédito (1)"
    int gridWidth;               // pixels in the grids (0: the grid's default)
    // The printed analyses' captions: the ledger one followed by the file's
    // role and month ("Crédito aceito 03/24"); the current-account one for
    // files 1 and 2 (both natures of a row stand under the first).
    std::string_view ledgerCaption;
    std::array<std::string_view, 2> currentCaptions;
};

class ValueColumns {
public:
    // In the order of the tables' columns.
    static const std::array<ValueColumn, ValueColumn::Count>& all();
    static const ValueColumn& of(ValueColumn::Id id) { return all()[id]; }
    // In the order the analysis compares them.
    static const std::array<const ValueColumn*, ValueColumn::Count>& compared();

    // The comparison column of file `slot`: "CREDITO" and 2 give "CREDITO2".
    static std::string field(const ValueColumn& column, int slot);
    static std::string field(ValueColumn::Id id, int slot) { return field(of(id), slot); }
    // The value column a comparison field belongs to, and its slot
    // ("CREDITO2": the credit, 2); null for any other field.
    static const ValueColumn* ofField(std::string_view field, int* slot = nullptr);

    // How many files' columns a kind's comparison table holds: the
    // current-account table keeps twelve, as its saved analyses have them,
    // although only the first two are ever filled.
    static int slotCount(FileKind kind);
    // The per-file table's value fields, appended to `defs`.
    static void appendPerFileFields(std::vector<FieldDef>& defs);
    // The comparison table's value columns of every slot, slot by slot.
    static void appendSlotFields(std::vector<FieldDef>& defs, FileKind kind);
};

} // namespace vx
