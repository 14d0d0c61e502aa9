#pragma once
// The caption the window system holds for a window, as the desktop shows it:
// on X its _NET_WM_NAME (read with xprop), on Windows its window text. Each
// build takes its own file (SystemCaptionPosix.cpp, SystemCaptionWin32.cpp;
// tests/CMakeLists.txt).
#include <QString>

class QWidget;

namespace vx::test {

// Whether this system's caption can be read here (on X: xprop is installed).
bool systemCaptionReadable();
// The caption; empty when it cannot be read.
QString systemCaption(QWidget* window);

} // namespace vx::test
