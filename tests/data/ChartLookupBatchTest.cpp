// A run of chart lookups shares one read-only transaction while the batch
// lives, and leaves none open behind it.
#include "core/Errors.h"
#include "data/ChartLookupBatch.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"
#include "firebird/InstalledTest.h"
#include <gtest/gtest.h>

using namespace vx;

namespace {

using ChartLookupBatchTest = test::InstalledTest;

TEST_F(ChartLookupBatchTest, LookupsShareOneTransactionThatEndsWithTheBatch)
{
    TDM dm;
    dm.openConnection();
    // Without a batch each lookup commits its own transaction.
    EXPECT_TRUE(dm.lookupConpla("111110200").found);
    EXPECT_FALSE(dm.Conexao().inTransaction());
    {
        ChartLookupBatch batch(&dm);
        EXPECT_TRUE(dm.lookupConpla("111110200").found);
        EXPECT_TRUE(dm.Conexao().inTransaction());
        EXPECT_FALSE(dm.lookupConpla("999999999").found);
        EXPECT_EQ(dm.lookupConpla("622110000").TITCO, "Crédito Disponível");
        // A lookup refused before it reaches the database keeps the batch usable.
        EXPECT_THROW(dm.lookupConpla("Ω"), DatasetError);
        EXPECT_TRUE(dm.lookupConpla("621100000").found);
    }
    EXPECT_FALSE(dm.Conexao().inTransaction());
    EXPECT_FALSE(dm.Conexao().autoTransactionHeld());
    // Lookups after the batch are again one transaction each.
    EXPECT_TRUE(dm.lookupConpla("522110000").found);
    EXPECT_FALSE(dm.Conexao().inTransaction());
}

TEST_F(ChartLookupBatchTest, ConnectionClosedDuringTheBatchIsReopenedByTheNextLookup)
{
    TDM dm;
    {
        ChartLookupBatch batch(&dm);
        EXPECT_TRUE(dm.lookupConpla("111110200").found);
        dm.closeConnection();
        EXPECT_TRUE(dm.lookupConpla("622110000").found);
    }
    EXPECT_FALSE(dm.Conexao().inTransaction());
}

TEST_F(ChartLookupBatchTest, WithoutADataModuleNothingHappens)
{
    ChartLookupBatch batch(nullptr);
    SUCCEED();
}

} // namespace
