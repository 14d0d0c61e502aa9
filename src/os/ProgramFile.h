#pragma once
// The running program's file, and the name of the desktop program's file in
// an installation: "VERIXDUO.EXE" on Windows, "verixduo" elsewhere (the main
// window's caption is dated by that file of the program folder).
#include <filesystem>

namespace vx::os {

// The running executable, with links resolved; empty when the system does
// not say.
std::filesystem::path executablePath();

// The desktop program's file name as installed.
const char* desktopProgramFileName();

} // namespace vx::os
