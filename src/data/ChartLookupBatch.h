#pragma once
// Keeps the database's automatic read-only transaction open across the
// queries of one look at the chart of accounts (its columns, the chart, and
// the codes looked up by themselves), so each is one query instead of a
// transaction start, a query and a commit: on a server across a network that
// is a third of the round trips. The queries still see what is committed at
// the time, as separate read-committed transactions would. Ends the hold when
// it goes.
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
