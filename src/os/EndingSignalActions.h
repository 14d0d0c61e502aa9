#pragma once
// Keeps the process's handling of the ending signals (SIGINT, SIGTERM,
// SIGHUP) as it was when the object was made, across a step of a library
// that installs handlers of its own, and puts it back when the object goes.
//
// The embedded Firebird engine does so when it starts: its handlers shut
// every attachment down and let the process run on, so a logout or Ctrl+C
// left a program that could no longer read its database. Whoever decides
// how the program ends is the program. Windows has no such signals to keep:
// there the object does nothing.
#include <memory>

namespace vx::os {

class EndingSignalActions {
public:
    EndingSignalActions();
    ~EndingSignalActions();
    EndingSignalActions(const EndingSignalActions&) = delete;
    EndingSignalActions& operator=(const EndingSignalActions&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

} // namespace vx::os
