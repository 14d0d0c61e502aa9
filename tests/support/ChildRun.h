#pragma once
// A test body run in a child process, under limits that must not reach the
// test program itself (a file size that stands for a full disk, an address
// space that stands for memory running out). Child processes of this kind
// (fork) and such limits are POSIX's: on Windows nothing runs and the test
// says it was skipped. Each build takes its own file (ChildRunPosix.cpp,
// ChildRunWin32.cpp; tests/CMakeLists.txt).
#include <functional>
#include <string>

namespace vx::test {

struct ChildRun {
    bool ran = false;    // false: this system has no such child processes
    bool exited = false; // false: killed by `signal`
    int signal = 0;
    std::string said;
};

// Runs `body` in a child process and gives what it returned, or how the child
// died instead. The child is ended after `seconds`.
ChildRun runInChild(const std::function<std::string()>& body, unsigned seconds);

// For a child's body: writes past `bytes` fail, without the signal such a
// limit sends (a full disk sends none). False when it cannot be set.
bool limitFileSize(long long bytes);
// For a child's body: the address space stops at `bytes`.
bool limitAddressSpace(long long bytes);

} // namespace vx::test
