/*
 * Holds the one table of value columns from which the field names, widths, captions and comparison
 * order of both windows' tables are taken. The table stands in column order, and a second list of
 * pointers into it gives the order of the analysis. Field names are built as base plus slot
 * number, and `ofField` takes them apart again. The checks made at compile time let the other code
 * index by id and by turn without testing.
 */
#include "comparison/ValueColumns.h"
#include <charconv>

namespace vx {

namespace {

using V = ValueColumn;

// In the order of the tables' columns; `compared` gives the analysis' order.
constexpr std::array<ValueColumn, V::Count> kColumns = {{
    {
        .id = V::NatInicial,
        .base = "NATINICIAL",
        .element = "NATINICIAL",
        .width = 1,
        .amount = false,
        .compared = 6,
        .difference = "NATUREZA INICIAL DO XML 1 DIFERENTE DA NATUREZA INICIAL DO XML 2",
        .kind = "Natureza inicial",
        .heading = "Nat. inicial",
        .gridWidth = 0,
        .ledgerCaption = "Nat.Inicial",
        .currentCaptions = {"Nat. Inicial", "Nat. Inicial"},
    },
    {
        .id = V::SaldoInicial,
        .base = "SALDOINICIAL",
        .element = "SALDOINICIAL",
        .width = 50,
        .amount = true,
        .compared = 1,
        .difference = "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2",
        .kind = "Saldo inicial",
        .heading = "Saldo inicial",
        .gridWidth = 121,
        .ledgerCaption = "Saldo Inicial",
        .currentCaptions = {"Saldo Inicial XML 1", "Saldo Inicial XML 2"},
    },
    {
        .id = V::Credito,
        .base = "CREDITO",
        .element = "MOVIMENTOCREDITO",
        .width = 50,
        .amount = true,
        .compared = 3,
        .difference = "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2",
        .kind = "Crédito",
        .heading = "Crédito",
        .gridWidth = 121,
        .ledgerCaption = "Crédito",
        .currentCaptions = {"Credito XML 1", "Credito XML 2"},
    },
    {
        .id = V::Debito,
        .base = "DEBITO",
        .element = "MOVIMENTODEBITO",
        .width = 50,
        .amount = true,
        .compared = 2,
        .difference = "DEBITO DO XML 1 DIFERENTE DO DEBITO DO XML 2",
        .kind = "Débito",
        .heading = "Débito",
        .gridWidth = 121,
        .ledgerCaption = "Débito",
        .currentCaptions = {"Debito XML 1", "Debito XML 2"},
    },
    {
        .id = V::SaldoFinal,
        .base = "SALDOFINAL",
        .element = "SALDOFINAL",
        .width = 50,
        .amount = true,
        .compared = 4,
        .difference = "SALDO FINAL DO XML 1 DIFERENTE DO SALDO FINAL DO XML 2",
        .kind = "Saldo final",
        .heading = "Saldo final",
        .gridWidth = 121,
        .ledgerCaption = "Saldo Final",
        .currentCaptions = {"Saldo Final XML 01", "Saldo Final XML 2"},
    },
    {
        .id = V::NatFinal,
        .base = "NATFINAL",
        .element = "NATFINAL",
        .width = 1,
        .amount = false,
        .compared = 5,
        .difference = "NATUREZA FINAL DO XML 1 DIFERENTE DA NATUREZA FINAL DO XML 2",
        .kind = "Natureza final",
        .heading = "Nat. final",
        .gridWidth = 0,
        .ledgerCaption = "Nat. Final",
        .currentCaptions = {"Nat. Final", "Nat. Final"},
    },
}};

// A column of one slot of one kind whose width is not the column's own.
struct SlotWidth {
    FileKind kind;
    V::Id id;
    int slot;
    int width;
};
// The final nature of the current-account table's slot 11 is wider, as its
// saved analyses have it.
constexpr SlotWidth kSlotWidths[] = {{FileKind::Current, V::NatFinal, 11, 11}};

// Runs at compile time. The turns in table order are 6, 1, 3, 2, 4, 5: each number from 1 to 6
// comes once, as `compared()` needs to fill every place.
constexpr bool wellFormed()
{
    // Each column at its own place, and each turn of the analysis taken once.
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        // An id doubles as an index: `SlotColumns` keeps its arrays by id, so an entry moved out
        // of place has to stop the build.
        if (kColumns[i].id != static_cast<V::Id>(i))
            return false;
        int turns = 0;
        for (const ValueColumn& c : kColumns)
            turns += c.compared == int(i) + 1 ? 1 : 0;
        if (turns != 1)
            return false;
    }
    return true;
}
static_assert(wellFormed(), "every value column at its place, and compared in a turn of its own");

// An exception in `kSlotWidths` wins over the column's own width: NATFINAL11 of the
// current-account table gets 11, every other NATFINAL gets 1.
int width(FileKind kind, const ValueColumn& column, int slot)
{
    for (const SlotWidth& w : kSlotWidths)
        if (w.kind == kind && w.id == column.id && w.slot == slot)
            return w.width;
    return column.width;
}

} // namespace

const std::array<ValueColumn, ValueColumn::Count>& ValueColumns::all()
{
    return kColumns;
}

const std::array<const ValueColumn*, ValueColumn::Count>& ValueColumns::compared()
{
    // Built on the first call and kept, so the pointers stay good for the whole run. Turn 1 goes
    // to index 0: the order is SALDOINICIAL, DEBITO, CREDITO, SALDOFINAL, NATFINAL, NATINICIAL.
    static const std::array<const ValueColumn*, V::Count> inTurn = [] {
        std::array<const ValueColumn*, V::Count> out{};
        for (const ValueColumn& c : kColumns)
            out[std::size_t(c.compared - 1)] = &c;
        return out;
    }();
    return inTurn;
}

std::string ValueColumns::field(const ValueColumn& column, int slot)
{
    return std::string(column.base) + std::to_string(slot);
}

const ValueColumn* ValueColumns::ofField(std::string_view field, int* slot)
{
    for (const ValueColumn& c : kColumns) {
        // At least one character must follow the base, so a bare "CREDITO" is no slot field.
        if (field.size() <= c.base.size() || field.substr(0, c.base.size()) != c.base)
            continue;
        // The slot as the tables write it: digits without a leading zero.
        const std::string_view digits = field.substr(c.base.size());
        int n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be the number: "DEBITO12" gives slot 12, while "DEBITO02",
        // "DEBITO2X", "DEBITO0" and a number too large for an int are refused. `slot` is written
        // only on a match, and no upper limit by kind of file is applied here.
        if (error != std::errc() || end != digits.data() + digits.size() || n < 1 || digits[0] == '0')
            continue;
        if (slot)
            *slot = n;
        return &c;
    }
    return nullptr;
}

int ValueColumns::slotCount(FileKind kind)
{
    return kind == FileKind::Current ? 12 : 2;
}

void ValueColumns::appendPerFileFields(std::vector<FieldDef>& defs)
{
    // The per-file table names its fields by element, so its credit is MOVIMENTOCREDITO where the
    // slots have CREDITO1.
    for (const ValueColumn& c : kColumns)
        defs.push_back({std::string(c.element), FieldType::String, c.width});
}

void ValueColumns::appendSlotFields(std::vector<FieldDef>& defs, FileKind kind)
{
    // Slot by slot, not column by column: the six fields of slot 1 come first, then those of slot
    // 2. That makes 72 fields for the current-account table and 12 otherwise.
    for (int slot = 1; slot <= slotCount(kind); ++slot)
        for (const ValueColumn& c : kColumns)
            defs.push_back({field(c, slot), FieldType::String, width(kind, c, slot)});
}

} // namespace vx
