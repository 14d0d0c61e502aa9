#pragma once
// A window manager that takes its time, as a real desktop's does: each new
// window appears only some time after the program asked for it. Only an X
// server lets a client manage the windows of others: on Windows (under Wine
// too) the system shows the windows itself and active() is false. Each build
// takes its own file (SlowWindowManagerPosix.cpp, SlowWindowManagerWin32.cpp;
// tests/CMakeLists.txt).
#include <memory>

namespace vx::test {

class SlowWindowManager {
public:
    explicit SlowWindowManager(int delayMs);
    ~SlowWindowManager();
    SlowWindowManager(const SlowWindowManager&) = delete;
    SlowWindowManager& operator=(const SlowWindowManager&) = delete;

    // Whether it manages the display's windows.
    bool active() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vx::test
