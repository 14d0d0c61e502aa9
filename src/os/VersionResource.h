#pragma once
// The file version that the running executable's version resource carries.
// Windows programs carry one (built from the project's version); other
// systems have no such resource and answer nothing.
#include <optional>

namespace vx::os {

struct FileVersion {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned release = 0;
    unsigned build = 0;
};

// The four numbers of the fixed part of the running executable's version
// resource: major and minor are the high and low halves of the first
// file-version word, release and build those of the second. Empty when the
// executable has none or it cannot be read.
std::optional<FileVersion> runningProgramVersion();

} // namespace vx::os
