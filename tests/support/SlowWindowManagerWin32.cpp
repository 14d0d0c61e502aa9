/*
 * Stands in for a window manager that does nothing and reports itself inactive.
 */
#include "support/SlowWindowManager.h"

namespace vx::test {

struct SlowWindowManager::State {};

SlowWindowManager::SlowWindowManager(int) {}

SlowWindowManager::~SlowWindowManager() = default;

bool SlowWindowManager::active() const
{
    return false;
}

} // namespace vx::test
