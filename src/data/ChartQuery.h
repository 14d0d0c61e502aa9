#pragma once
// The chart-of-accounts lookup on one connection: all columns of the
// CONPLA_TCE rows whose BALCO equals a code, the code passed as a query
// parameter, through a statement prepared once per connection. The data
// module keeps one on its own connection.
#include "data/ConplaRow.h"
#include <memory>
#include <string>

namespace vx {

class FbConnection;
class KoruQuery;

class ChartQuery {
public:
    explicit ChartQuery(FbConnection& connection);
    ~ChartQuery();
    ChartQuery(const ChartQuery&) = delete;
    ChartQuery& operator=(const ChartQuery&) = delete;

    // The first row for the code (found false and empty texts when none).
    ConplaRow lookup(const std::string& balco);

    // A code longer than the column (`width` characters; below zero: unknown)
    // cannot be in the chart: it is answered "not found" without asking the
    // database, which would refuse the comparison instead.
    static bool longerThanColumn(const std::string& balco, int width);

private:
    void readLayout();

    std::unique_ptr<KoruQuery> query_;
    int prepares_ = -1; // preparation the column positions belong to
    int titco_ = -1;
    int tipo_ = -1;
    int codeWidth_ = -1;
};

} // namespace vx
