// A fault nothing catches, on a helper thread as on the main one, ends the
// Windows program with the status it chose and its line on standard error:
// under Wine the system's own ending of a faulting process gave 0, which a
// script takes for "no differences".
#include "os/FaultExit.h"
#include <gtest/gtest.h>
#include <thread>

namespace {

void fault()
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

TEST(FaultExitDeathTest, AFaultOnAnyThreadEndsWithTheChosenStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vx::os::FaultExit::install(2, "verixduo-compare: erro interno do programa");
            std::thread(fault).join();
        },
        testing::ExitedWithCode(2), "erro interno do programa");
    EXPECT_EXIT(
        {
            vx::os::FaultExit::install(2, "verixduo-compare: erro interno do programa");
            fault();
        },
        testing::ExitedWithCode(2), "erro interno do programa");
}
