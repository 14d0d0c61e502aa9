/*
 * Creates the link with Qt, then confirms that a symbolic link exists.
 */
#include "support/SymbolicLink.h"
#include <QFile>
#include <QFileInfo>

namespace vx::test {

bool makeSymbolicLink(const QString& target, const QString& link)
{
    return QFile::link(target, link) && QFileInfo(link).isSymbolicLink();
}

} // namespace vx::test
