/*
 * Reads the caption straight from the window's handle through the Win32 API.
 */
#include "support/SystemCaption.h"
#include <QWidget>
#include <windows.h>

namespace vx::test {

bool systemCaptionReadable()
{
    return true;
}

QString systemCaption(QWidget* window)
{
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    wchar_t text[512];
    // Text past 511 characters is cut, as the terminator takes one.
    const int length = GetWindowTextW(handle, text, int(std::size(text)));
    return QString::fromWCharArray(text, std::max(0, length));
}

} // namespace vx::test
