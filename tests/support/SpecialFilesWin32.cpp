/*
 * Returns an empty list whatever path is given, and makes no files.
 */
#include "support/SpecialFiles.h"

namespace vx::test {

std::vector<std::string> specialFiles(const QString&)
{
    return {};
}

} // namespace vx::test
