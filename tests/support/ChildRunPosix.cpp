/*
 * Forks a child that runs the body and sends its text through a pipe, while the parent collects it
 * and then reads the exit status. Limits set by the body therefore end with the child.
 */
#include "support/ChildRun.h"
#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx::test {

ChildRun runInChild(const std::function<std::string()>& body, unsigned seconds)
{
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(fds[0]);
        alarm(seconds);
        std::string said;
        try {
            said = body();
        } catch (...) {
            said = "(the child's body raised an error)";
        }
        (void)!write(fds[1], said.data(), said.size());
        // _exit skips the exit handlers and stream buffers inherited from the test program.
        _exit(0);
    }
    // While the parent held this end open, read() would never report the end.
    close(fds[1]);
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        run.said.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe could not exit.
    waitpid(child, &status, 0);
    run.ran = true;
    run.exited = WIFEXITED(status);
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

bool limitFileSize(long long bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool limitAddressSpace(long long bytes)
{
    const rlimit limit{static_cast<rlim_t>(bytes), RLIM_INFINITY};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace vx::test
