#pragma once
// Keeps the database's automatic read-only transaction open across a run of
// chart-of-accounts lookups (a merge looks up every row it appends), so each
// lookup is one query instead of a transaction start, a query and a commit.
// The lookups still run one by one and see what is committed at the time,
// as separate read-committed transactions would. Ends the hold when it goes.
namespace vx {

class TDM;

class ChartLookupBatch {
public:
    explicit ChartLookupBatch(TDM* dm); // no data module: does nothing
    ~ChartLookupBatch();
    ChartLookupBatch(const ChartLookupBatch&) = delete;
    ChartLookupBatch& operator=(const ChartLookupBatch&) = delete;

private:
    TDM* dm_;
};

} // namespace vx
