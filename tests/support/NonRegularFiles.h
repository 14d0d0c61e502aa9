#pragma once
// Files that are not regular files and have a path: a device that never ends
// (/dev/zero) and a named pipe that nobody writes (made in `folder`). POSIX
// systems have them; on Windows the list is empty (its devices and pipes
// have no path in a folder). Each build takes its own file
// (NonRegularFilesPosix.cpp, NonRegularFilesWin32.cpp; tests/CMakeLists.txt).
#include <QString>
#include <string>
#include <vector>

namespace vx::test {

std::vector<std::string> nonRegularFiles(const QString& folder);

} // namespace vx::test
