// Which fields of a comparison table are value columns, and of which file: the
// saved analyses read a missing value column as empty, the grids head them by
// it. Other fields that merely look alike are none.
#include "comparison/ValueColumns.h"
#include <gtest/gtest.h>

using namespace vx;

TEST(ValueColumns, FieldsOfTheFilesSlotsOnly)
{
    const struct {
        const char* field;
        const ValueColumn* column;
        int slot;
    } cases[] = {
        {"SALDOINICIAL1", &ValueColumns::of(ValueColumn::SaldoInicial), 1},
        {"CREDITO2", &ValueColumns::of(ValueColumn::Credito), 2},
        {"NATFINAL11", &ValueColumns::of(ValueColumn::NatFinal), 11},
        {"NATINICIAL12", &ValueColumns::of(ValueColumn::NatInicial), 12},
        {"SALDOFINAL", nullptr, 0}, // the per-file field
        {"MOVIMENTODEBITO1", nullptr, 0},
        {"DIFSALDOFINAL", nullptr, 0},  // the check's difference
        {"SALDOINICIAL01", nullptr, 0}, // no slot is written so
        {"SALDOINICIAL0", nullptr, 0},
        {"SALDOINICIAL1X", nullptr, 0},
        {"saldoinicial1", nullptr, 0},
        {"QTDCORRENTES", nullptr, 0},
    };
    for (const auto& c : cases) {
        int slot = 0;
        EXPECT_EQ(ValueColumns::ofField(c.field, &slot), c.column) << c.field;
        if (c.column)
            EXPECT_EQ(slot, c.slot) << c.field;
    }
}
