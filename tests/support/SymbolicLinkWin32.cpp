/*
 * Creates a native symbolic link, then reads the link's own attributes to learn whether it exists.
 */
#include "support/SymbolicLink.h"
#include <QDir>
#include <QFileInfo>
#include <windows.h>

#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif

namespace vx::test {

bool makeSymbolicLink(const QString& target, const QString& link)
{
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
    // The link's kind is fixed when it is made, so a directory target needs its own flag.
    const DWORD flags = QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    // Systems that do not know the unprivileged flag reject it, hence the second try without it.
    if (!CreateSymbolicLinkW(from.c_str(), to.c_str(), flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
        && !CreateSymbolicLinkW(from.c_str(), to.c_str(), flags))
        return false;
    // Wine answers that it made the link and makes nothing.
    const DWORD attributes = GetFileAttributesW(from.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

} // namespace vx::test
