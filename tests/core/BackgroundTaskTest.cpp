// Work run off the calling thread: whatever the body raises (running out of
// memory included) reaches the waiting side, memory in Portuguese; a thread
// that cannot be had under a memory limit is told, not thrown.
#include "core/BackgroundTask.h"
#include "core/OutOfMemory.h"
#include "support/ChildRun.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <new>
#include <string>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

using namespace vx;

namespace {

// The text of a failure handed on, "" for none.
std::string textOf(std::exception_ptr failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

TEST(BackgroundTask, HandsWhatTheBodyRaisedToTheWaitingSide)
{
    const std::string memory = "Memória insuficiente para ler o teste.";
    struct Case {
        const char* name;
        std::function<void()> body;
        std::string expected; // start of the text handed on, "" for none
    } cases[] = {
        {"finishes", [] {}, ""},
        {"own error", [] { throw AppError("Arquivo ruim"); }, "Arquivo ruim"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, memory},
        {"no thread", [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
         memory},
        {"not an exception", [] { throw 42; }, "(not a std::exception)"},
    };
    for (const Case& c : cases) {
        std::atomic<int> endings{0};
        std::exception_ptr told;
        BackgroundTask task("ler o teste", c.body, [&](std::exception_ptr f) {
            told = f;
            ++endings;
        });
        ASSERT_TRUE(task.started()) << c.name;
        const std::exception_ptr failure = task.wait();
        EXPECT_EQ(endings.load(), 1) << c.name;
        EXPECT_EQ(textOf(told), textOf(failure)) << c.name;
        EXPECT_EQ(textOf(failure).substr(0, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(failure == nullptr, c.expected.empty()) << c.name;
        EXPECT_EQ(textOf(task.wait()), textOf(failure)) << c.name << ": waiting again gives the same";
    }
}

TEST(BackgroundTask, MemoryRunningOutIsDescribedInPortuguese)
{
    EXPECT_EQ(OutOfMemory::describe(std::bad_alloc()).rfind("Memória insuficiente para concluir a operação.", 0), 0u);
    EXPECT_EQ(OutOfMemory::describe(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)))
                  .rfind("Memória insuficiente", 0),
              0u);
    EXPECT_EQ(OutOfMemory::describe(AppError("Outro erro")), "Outro erro");
    EXPECT_EQ(
        OutOfMemory::describe(std::system_error(std::make_error_code(std::errc::permission_denied))).find("Memória"),
        std::string::npos);
}

TEST(BackgroundTask, AThreadThatCannotBeHadIsToldNotThrown)
{
    if (vx::test::addressSpaceInUse() == 0)
        GTEST_SKIP() << "no /proc/self/status here";
    // In a child process under a limit that leaves no room for a thread's
    // stack: before, std::thread's "Resource temporarily unavailable" was
    // thrown at the owner.
    const vx::test::ChildRun child = vx::test::runInChild(
        [] {
            if (!vx::test::limitAddressSpace(vx::test::addressSpaceInUse() + (1 << 20)))
                return std::string("no limit");
            // Threads are started, each kept busy, until one cannot be had (the
            // first few may reuse stacks that earlier threads left behind).
            std::atomic<bool> release{false};
            std::vector<std::unique_ptr<BackgroundTask>> tasks;
            std::exception_ptr told;
            std::string outcome = "started";
            for (int i = 0; i < 64 && outcome == "started"; ++i) {
                tasks.push_back(std::make_unique<BackgroundTask>(
                    "ler o teste",
                    [&] {
                        while (!release)
                            std::this_thread::yield();
                    },
                    [&](std::exception_ptr f) { told = f; }));
                if (!tasks.back()->started())
                    outcome = told == tasks.back()->wait() ? textOf(told) : "told otherwise";
            }
            release = true;
            tasks.clear();
            return outcome;
        },
        20);
    if (!child.ran)
        GTEST_SKIP() << "no child process under an address-space limit here";
    ASSERT_TRUE(child.exited) << "the child died of signal " << child.signal;
    if (child.said == "started" || child.said == "no limit")
        GTEST_SKIP() << "a thread could still be started under the limit (" << child.said << ")";
    EXPECT_EQ(child.said.rfind("Memória insuficiente para ler o teste.", 0), 0u) << child.said;
}

} // namespace
