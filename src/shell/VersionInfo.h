#pragma once
// The version text of the running program ("8.25.25.10"): four numbers joined
// by ".". On Windows it comes from the executable's version resource; the
// other builds carry it as a compile definition.
#include <QString>

namespace vx {

class VersionInfo {
public:
    // The version text; the name is the one the rest of the program uses.
    static QString VERSAO_EXE();
};

} // namespace vx
