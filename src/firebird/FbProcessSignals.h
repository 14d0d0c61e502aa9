#pragma once
// Keeps the process's handling of the ending signals (SIGINT, SIGTERM,
// SIGHUP) as the program set it, across a step of the client library.
//
// The embedded engine installs handlers of its own for them when it starts:
// they shut every attachment down and let the process run on, so a logout or
// Ctrl+C left a program that could no longer read its database. Whoever
// decides how the program ends is the program: what was installed before the
// step is put back after it.
namespace vx {

class FbProcessSignals {
public:
    FbProcessSignals();
    ~FbProcessSignals();
    FbProcessSignals(const FbProcessSignals&) = delete;
    FbProcessSignals& operator=(const FbProcessSignals&) = delete;

private:
#ifndef _WIN32
    struct Saved;
    Saved* saved_;
#endif
};

} // namespace vx
