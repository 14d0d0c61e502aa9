// The merge's lookups run ahead on several connections: every code gets the
// same answer it would get one by one, and a failure surfaces at its own row.
#include "core/Errors.h"
#include "data/ChartLookupBatch.h"
#include "data/ChartPrefetch.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"
#include "InstalledTest.h"
#include <gtest/gtest.h>
#include <map>

using namespace vx;

namespace {

// Codes in the chart, outside it, longer than BALCO, with accents, repeated.
std::vector<std::string> mixedCodes(size_t count)
{
    const std::vector<std::string> pattern = {"111110200", "999999999",         "622110000", "111110200",
                                              "1234567890123456789012", "52211ção", "", "211100000"};
    std::vector<std::string> codes;
    for (size_t i = 0; i < count; ++i)
        codes.push_back(pattern[i % pattern.size()]);
    return codes;
}

using ChartPrefetchTest = test::InstalledTest;

TEST_F(ChartPrefetchTest, AnswersMatchTheLookupsOneByOne)
{
    TDM dm;
    std::map<std::string, ConplaRow> oneByOne;
    for (const std::string& code : mixedCodes(8))
        oneByOne[code] = dm.lookupConpla(code);
    // One window, and more than one.
    for (const auto& [threads, count] : {std::pair{1, ChartPrefetch::kMinimumCodes + 37},
                                         std::pair{3, ChartPrefetch::kMinimumCodes + 37},
                                         std::pair{2, ChartPrefetch::kWindow * 2 + 5}}) {
        SCOPED_TRACE(threads);
        const std::vector<std::string> codes = mixedCodes(count);
        ChartLookupBatch batch(&dm);
        ChartPrefetch prefetch(dm);
        prefetch.run(codes, threads);
        for (size_t i = 0; i < codes.size(); ++i) {
            const ConplaRow& expected = oneByOne[codes[i]];
            const ConplaRow got = prefetch.take(i, codes[i]);
            ASSERT_EQ(got.found, expected.found) << i;
            ASSERT_EQ(got.TITCO, expected.TITCO) << i;
            ASSERT_EQ(got.TIPO, expected.TIPO) << i;
        }
        // A row that asks for another code than the one run ahead gets its own answer.
        EXPECT_EQ(prefetch.take(0, "622110000").TITCO, "Crédito Disponível");
    }
    EXPECT_FALSE(dm.Conexao().inTransaction());
}

TEST_F(ChartPrefetchTest, AFailureIsRaisedAtItsOwnRow)
{
    // A code that cannot be sent to the database fails on whichever
    // connection runs it: on the data module's own share, and on another one.
    const size_t n = ChartPrefetch::kMinimumCodes * 2;
    for (size_t bad : {size_t(5), n - 5}) {
        SCOPED_TRACE(bad);
        TDM dm;
        std::vector<std::string> codes = mixedCodes(n);
        codes[bad] = "Ω";
        codes[bad + 1] = "622110000";
        ChartPrefetch prefetch(dm);
        prefetch.run(codes, 2);
        for (size_t i = 0; i < bad; ++i)
            ASSERT_EQ(prefetch.take(i, codes[i]).found, dm.lookupConpla(codes[i]).found) << i;
        EXPECT_THROW(prefetch.take(bad, codes[bad]), DatasetError);
        // The rows after it still get their answers.
        EXPECT_EQ(prefetch.take(bad + 1, codes[bad + 1]).TITCO, "Crédito Disponível");
    }
}

TEST_F(ChartPrefetchTest, FewCodesAreLookedUpInTheMergesTurn)
{
    TDM dm;
    ChartPrefetch prefetch(dm);
    prefetch.run({"111110200", "999999999"});
    EXPECT_FALSE(dm.connected()); // nothing ran ahead
    EXPECT_TRUE(prefetch.take(0, "111110200").found);
    EXPECT_FALSE(prefetch.take(1, "999999999").found);
}

TEST(FbConnectParamsRemote, TellsServersFromFiles)
{
    const struct {
        const char* database;
        bool remote;
    } cases[] = {
        {"/srv/dados/KORU2024.FDB", false}, {"C:\\KORU\\KORU2024.FDB", false}, {"servidor:/dados/K.FDB", true},
        {"127.0.0.1/3050:/dados/K.FDB", true}, {"servidor:C:\\KORU\\K.FDB", true}, {"K.FDB", false},
    };
    for (const auto& c : cases) {
        FbConnectParams p;
        p.database = QString::fromUtf8(c.database);
        EXPECT_EQ(p.isRemote(), c.remote) << c.database;
    }
}

} // namespace
