#pragma once
// Whether a debugger is attached to this process, as the operating system
// tells it. One interface per concern in this folder, with a POSIX and a
// Win32 file each; nothing outside src/os/ asks the system directly.

namespace vx::os {

bool debuggerAttached();

} // namespace vx::os
