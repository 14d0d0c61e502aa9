/*
 * Answers an empty list, so a loop over it does nothing.
 */
#include "support/NonRegularFiles.h"

namespace vx::test {

std::vector<std::string> nonRegularFiles(const QString&)
{
    return {};
}

} // namespace vx::test
