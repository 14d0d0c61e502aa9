#include "data/ChartPrefetch.h"
#include "data/ChartQuery.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"
#include <algorithm>

namespace vx {

ChartPrefetch::ChartPrefetch(TDM& dm) : dm_(dm) {}

ChartPrefetch::~ChartPrefetch()
{
    stop();
}

int ChartPrefetch::threadCount(bool remoteDatabase)
{
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The embedded engine works on this machine's processors; through a
    // server most of a lookup's time is the network's round trip, so a few
    // connections help even on one processor.
    return remoteDatabase ? std::clamp(cores, 4, 8) : std::clamp(cores, 1, 4);
}

void ChartPrefetch::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : others_)
        t.join();
    others_.clear();
}

void ChartPrefetch::run(std::vector<std::string> codes, int threads)
{
    stop();
    codes_ = std::move(codes);
    next_ = 0;
    taken_ = 0;
    stopping_ = false;
    if (codes_.size() < ChartPrefetch::kMinimumCodes)
        return;
    dm_.openConnection();
    params_ = dm_.Conexao().params();
    const int shares = threads > 0 ? threads : threadCount(params_.isRemote());
    if (shares < 2)
        return;
    answers_.assign(std::min(codes_.size(), kWindow), Answer());
    for (int s = 1; s < shares; ++s)
        others_.emplace_back(&ChartPrefetch::lookAhead, this);
}

void ChartPrefetch::lookAhead()
{
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    size_t index = 0;
    bool claimed = false;
    try {
        FbConnection connection;
        connection.open(params_);
        connection.holdAutoTransaction(true);
        ChartQuery chart(connection);
        lock.lock();
        for (;;) {
            changed_.wait(lock, [&] { return mayTakeOn() || stopping_ || next_ >= codes_.size(); });
            if (stopping_ || next_ >= codes_.size())
                break;
            index = next_++;
            claimed = true;
            slot(index).state = State::Busy;
            lock.unlock();
            ConplaRow row = chart.lookup(codes_[index]);
            lock.lock();
            slot(index).row = std::move(row);
            slot(index).state = State::Done;
            claimed = false;
            changed_.notify_all();
        }
        lock.unlock();
        connection.holdAutoTransaction(false);
    } catch (...) {
        // The row this connection was on is asked again on the data module's
        // connection in the merge's turn, where a failure is reported; the
        // rows after it are left to the others and to the merge.
        if (!lock.owns_lock())
            lock.lock();
        if (claimed)
            slot(index).state = State::Again;
        changed_.notify_all();
    }
}

ConplaRow ChartPrefetch::take(size_t index, const std::string& code)
{
    if (!others_.empty() && index < codes_.size() && codes_[index] == code) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (index >= taken_) {
            if (index >= next_) {
                // Nobody has taken this row on: the merge looks it up itself.
                next_ = taken_ = index + 1;
                lock.unlock();
                changed_.notify_all();
                return dm_.lookupConpla(code);
            }
            // Rows before this one are done with; its own place in the ring
            // stays taken until its answer is out.
            taken_ = index;
            // While another connection is on this row, the merge looks up the
            // next free one instead of waiting.
            Answer& a = slot(index);
            while (a.state == State::Busy) {
                if (mayTakeOn())
                    lookUpNextHere(lock);
                else
                    changed_.wait(lock);
            }
            const State state = a.state;
            ConplaRow row = std::move(a.row);
            std::exception_ptr error = std::exchange(a.error, nullptr);
            taken_ = index + 1;
            lock.unlock();
            changed_.notify_all(); // the row's place in the ring is free again
            if (error)
                std::rethrow_exception(error);
            if (state == State::Done)
                return row;
        }
    }
    return dm_.lookupConpla(code);
}

void ChartPrefetch::lookUpNextHere(std::unique_lock<std::mutex>& lock)
{
    const size_t index = next_++;
    Answer& a = slot(index);
    a.state = State::Busy;
    lock.unlock();
    ConplaRow row;
    std::exception_ptr error;
    try {
        row = dm_.lookupConpla(codes_[index]);
    } catch (...) {
        // Raised when the merge reaches this row, as it would have been had
        // the row been looked up then.
        error = std::current_exception();
    }
    lock.lock();
    a.row = std::move(row);
    a.error = error;
    a.state = State::Done;
    // Nothing more runs ahead once the data module's connection has failed:
    // the merge stops at that row, and the connection is not to be opened
    // again behind the error's back.
    if (error)
        stopping_ = true;
}

} // namespace vx
