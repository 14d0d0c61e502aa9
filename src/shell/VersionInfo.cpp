/*
 * Joins the four numbers of the running program's version resource with dots, or gives the
 * compiled-in VERIXAN_VERSION when none is found.
 */
#include "shell/VersionInfo.h"

#include "os/VersionResource.h"

#ifndef VERIXAN_VERSION
#define VERIXAN_VERSION "0.0.0.0"
#endif

namespace vx {

QString VersionInfo::VERSAO_EXE()
{
    if (const std::optional<os::FileVersion> v = os::runningProgramVersion())
        return QStringLiteral("%1.%2.%3.%4").arg(v->major).arg(v->minor).arg(v->release).arg(v->build);
    return QStringLiteral(VERIXAN_VERSION);
}

} // namespace vx
