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
    answers_.clear();
    windowBegin_ = 0;
    shares_ = 1;
    if (codes_.size() < kMinimumCodes)
        return;
    dm_.openConnection();
    params_ = dm_.Conexao().params();
    shares_ = static_cast<size_t>(threads > 0 ? threads : threadCount(params_.isRemote()));
}

void ChartPrefetch::runWindow(size_t begin)
{
    const size_t end = std::min(codes_.size(), begin + kWindow);
    windowBegin_ = begin;
    answers_.assign(end - begin, Answer());
    stop_ = false;
    const size_t n = end - begin;
    std::vector<std::thread> others;
    for (size_t s = 1; s < shares_; ++s)
        others.emplace_back(&ChartPrefetch::otherShare, this, begin + n * s / shares_, begin + n * (s + 1) / shares_);
    ownShare(begin, begin + n / shares_);
    for (std::thread& t : others)
        t.join();
}

void ChartPrefetch::ownShare(size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        try {
            answer(i).row = dm_.lookupConpla(codes_[i]);
            answer(i).done = true;
        } catch (...) {
            // Raised when the merge reaches this row; the others stop.
            answer(i).error = std::current_exception();
            stop_ = true;
            return;
        }
    }
}

void ChartPrefetch::otherShare(size_t begin, size_t end)
{
    try {
        FbConnection connection;
        connection.open(params_);
        connection.holdAutoTransaction(true);
        ChartQuery chart(connection);
        for (size_t i = begin; i < end && !stop_; ++i) {
            answer(i).row = chart.lookup(codes_[i]);
            answer(i).done = true;
        }
        connection.holdAutoTransaction(false);
    } catch (...) {
        // Whatever this connection did not answer is asked again on the data
        // module's connection in the merge's turn, where a failure is reported.
    }
}

ConplaRow ChartPrefetch::take(size_t index, const std::string& code)
{
    if (shares_ > 1 && index < codes_.size() && codes_[index] == code && index >= windowBegin_) {
        if (index >= windowBegin_ + answers_.size())
            runWindow(index);
        Answer& a = answer(index);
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
