#pragma once
// The chart-of-accounts lookup on one connection: all columns of the
// CONPLA_TCE rows whose BALCO equals a code, the code passed as a query
// parameter, through a statement prepared once per connection. The data
// module keeps one on its own connection; a merge that looks up many codes
// at once may run more on connections of its own.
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

private:
    void readLayout();

    std::unique_ptr<KoruQuery> query_;
    int prepares_ = -1; // preparation the column positions belong to
    int titco_ = -1;
    int tipo_ = -1;
    int codeWidth_ = -1;
};

} // namespace vx
