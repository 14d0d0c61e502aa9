/*
 * Runs the body on its own thread and brings both outcomes through end(), which stores the failure
 * before it calls the owner's hook. wait() joins before it reads that failure, so the two threads
 * never touch it at once.
 */
#include "core/BackgroundTask.h"
#include "core/OutOfMemory.h"

namespace vx {

BackgroundTask::BackgroundTask(std::string task, Body body, Ended ended) noexcept
    : task_(std::move(task))
    , body_(std::move(body))
    , ended_(std::move(ended))
{
    try {
        thread_ = std::thread(&BackgroundTask::run, this);
        started_ = true;
    } catch (...) {
        end(std::current_exception());
    }
}

BackgroundTask::~BackgroundTask()
{
    wait();
}

std::exception_ptr BackgroundTask::wait()
{
    // A thread can be joined only once: a later call, the destructor's included, skips this and
    // returns the stored failure.
    if (thread_.joinable())
        thread_.join();
    return failure_;
}

void BackgroundTask::run() noexcept
{
    std::exception_ptr failure;
    try {
        body_();
    } catch (...) {
        failure = std::current_exception();
    }
    end(failure);
}

void BackgroundTask::end(std::exception_ptr failure) noexcept
{
    failure_ = OutOfMemory::translate(std::move(failure), task_);
    if (!ended_)
        return;
    try {
        ended_(failure_);
    } catch (...) {
        // The owner's hook must not throw; if it does, the failure is still
        // there for wait().
    }
}

} // namespace vx
