#include "data/ChartPrefetch.h"
#include "data/ChartQuery.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"
#include <algorithm>
#include <thread>

namespace vx {

ChartPrefetch::ChartPrefetch(TDM& dm) : dm_(dm) {}

int ChartPrefetch::threadCount(bool remoteDatabase)
{
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The embedded engine works on this machine's processors; through a
    // server most of a lookup's time is the network's round trip, so a few
    // connections help even on one processor.
    return remoteDatabase ? std::clamp(cores, 4, 8) : std::clamp(cores, 1, 4);
}

void ChartPrefetch::run(std::vector<std::string> codes, int threads)
{
    codes_ = std::move(codes);
    answers_.assign(codes_.size(), Answer());
    stop_ = false;
    if (codes_.size() < kMinimumCodes)
        return;
    dm_.openConnection();
    const size_t shares =
        static_cast<size_t>(threads > 0 ? threads : threadCount(dm_.Conexao().params().isRemote()));
    if (shares < 2)
        return;
    const size_t n = codes_.size();
    std::vector<std::thread> others;
    for (size_t s = 1; s < shares; ++s)
        others.emplace_back(&ChartPrefetch::otherShare, this, n * s / shares, n * (s + 1) / shares);
    ownShare(0, n / shares);
    for (std::thread& t : others)
        t.join();
}

void ChartPrefetch::ownShare(size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        try {
            answers_[i].row = dm_.lookupConpla(codes_[i]);
            answers_[i].done = true;
        } catch (...) {
            // Raised when the merge reaches this row; the others stop.
            answers_[i].error = std::current_exception();
            stop_ = true;
            return;
        }
    }
}

void ChartPrefetch::otherShare(size_t begin, size_t end)
{
    try {
        FbConnection connection;
        connection.open(dm_.Conexao().params());
        connection.holdAutoTransaction(true);
        ChartQuery chart(connection);
        for (size_t i = begin; i < end && !stop_; ++i) {
            answers_[i].row = chart.lookup(codes_[i]);
            answers_[i].done = true;
        }
        connection.holdAutoTransaction(false);
    } catch (...) {
        // Whatever this connection did not answer is asked again on the data
        // module's connection in the merge's turn, where a failure is reported.
    }
}

ConplaRow ChartPrefetch::take(size_t index, const std::string& code)
{
    if (index < answers_.size() && codes_[index] == code) {
        Answer& a = answers_[index];
        if (a.error)
            std::rethrow_exception(std::exchange(a.error, nullptr));
        if (a.done) {
            a.done = false;
            return std::move(a.row);
        }
    }
    return dm_.lookupConpla(code);
}

} // namespace vx
