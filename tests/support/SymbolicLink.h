#pragma once
// A symbolic link made for a test, the kind of link the program must not
// write through. QFile::link makes one on POSIX systems but a shell shortcut
// (a small file of its own) on Windows, which the system's file calls never
// follow; here Windows gets a real symbolic link, which it makes only for a
// user with the privilege (or in developer mode), and Wine not at all. Each
// build takes its own file (SymbolicLinkPosix.cpp, SymbolicLinkWin32.cpp;
// tests/CMakeLists.txt).
#include <QString>

namespace vx::test {

// Makes `link` a symbolic link to `target` (an absolute path). False when the
// system did not make one.
bool makeSymbolicLink(const QString& target, const QString& link);

// Why a test skips its links where makeSymbolicLink cannot make them.
inline const char* const kNoSymbolicLinks =
    "this system makes no symbolic links for this user (Windows without the privilege or developer mode, Wine)";

} // namespace vx::test
