/*
 * Passes pieces between two threads through a bounded queue in a Relay on the caller's stack. One
 * mutex guards its fields, and one condition variable wakes either side. The producer waits while
 * the queue is full, the consumer while it is empty; flags report how each side ended.
 */
#include "memtable/PieceRelay.h"
#include "core/BackgroundTask.h"
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

namespace vx {

namespace {

constexpr std::size_t kWaiting = 4; // pieces made ahead of the consumer at most

struct Relay {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> pieces;
    bool produced = false;      // the producer has returned or failed
    bool stopped = false;       // the consumer wants no more
    std::exception_ptr failure; // the producer's
};

// Unwinds the producer once the consumer has stopped.
struct Stopped {};

} // namespace

void PieceRelay::run(const std::function<void(const Sink&)>& produce, const Sink& consume)
{
    Relay r;
    BackgroundTask producer(
        "gravar o arquivo",
        [&] {
            try {
                produce([&](std::string_view piece) {
                    std::unique_lock<std::mutex> lock(r.mutex);
                    r.changed.wait(lock, [&] { return r.stopped || r.pieces.size() < kWaiting; });
                    if (r.stopped)
                        throw Stopped{};
                    // Copied, because the view may not outlive this call.
                    r.pieces.emplace_back(piece);
                    r.changed.notify_all();
                });
            } catch (const Stopped&) {}
        },
        [&](std::exception_ptr failure) {
            std::lock_guard<std::mutex> lock(r.mutex);
            r.failure = failure;
            r.produced = true;
            r.changed.notify_all();
        });

    try {
        for (;;) {
            std::string piece;
            {
                std::unique_lock<std::mutex> lock(r.mutex);
                r.changed.wait(lock, [&] { return r.failure || !r.pieces.empty() || r.produced; });
                // A failure discards the pieces still queued. After a normal end they are drained
                // first: with three left, three more rounds run before the break.
                if (r.failure || r.pieces.empty())
                    break;
                piece = std::move(r.pieces.front());
                r.pieces.pop_front();
                r.changed.notify_all();
            }
            // Called without the lock, so that the producer can queue more meanwhile.
            consume(piece);
        }
    } catch (...) {
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            // Wakes a producer blocked on a full queue; otherwise the wait below would never end.
            r.stopped = true;
            r.changed.notify_all();
        }
        // The producer's lambdas refer to r, so it must finish before r is destroyed.
        producer.wait();
        throw;
    }
    producer.wait();
    if (r.failure)
        std::rethrow_exception(r.failure);
}

} // namespace vx
