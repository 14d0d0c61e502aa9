#pragma once
// The one way this program runs work off the calling thread. The body runs on
// a thread of its own; whatever it raises (running out of memory included,
// and the set-up at its start) is caught there and handed to the side that
// waits for it, never left to end the program. Running out of memory is
// handed on as OutOfMemory, in Portuguese, naming the task.
//
// A thread that cannot be started (no memory for its stack) is not an error
// of its own: started() is false, the failure is handed on as if the body had
// raised it, and the owner decides (most do the work on the calling thread or
// not at all).
//
// The owner keeps what the body touches alive until the task is destroyed,
// and asks the body to stop (by its own flag) before destroying it: the
// destructor waits for the body to return.
#include <exception>
#include <functional>
#include <string>
#include <thread>

namespace vx {

class BackgroundTask {
public:
    using Body = std::function<void()>;
    // Told once how the work ended (null: it finished), on the task's thread
    // right after the body, or on the starting thread at once when the thread
    // could not be started. Must not throw.
    using Ended = std::function<void(std::exception_ptr failure)>;

    // Starts `body` at once. `task` says in Portuguese what the work does, as
    // it follows "Memória insuficiente para " ("ler o arquivo XML").
    BackgroundTask(std::string task, Body body, Ended ended = {}) noexcept;
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool started() const { return started_; }
    // Waits for the body to return and gives how it ended (null: it
    // finished). Called again, gives the same.
    std::exception_ptr wait();

private:
    void run() noexcept;
    void end(std::exception_ptr failure) noexcept;

    std::string task_;
    Body body_;
    Ended ended_;
    std::exception_ptr failure_;
    bool started_ = false;
    std::thread thread_;
};

} // namespace vx
