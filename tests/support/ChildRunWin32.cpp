/*
 * Answers ran = false and refuses both limits, so tests can skip.
 */
#include "support/ChildRun.h"

namespace vx::test {

ChildRun runInChild(const std::function<std::string()>&, unsigned)
{
    return {};
}

bool limitFileSize(long long)
{
    return false;
}

bool limitAddressSpace(long long)
{
    return false;
}

} // namespace vx::test
