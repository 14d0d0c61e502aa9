#include "os/FaultExit.h"
#include <cstring>
#include <windows.h>

namespace vx::os {

namespace {

int g_status = 1;
const char* g_line = nullptr;

LONG WINAPI endOnFault(EXCEPTION_POINTERS*)
{
    // Nothing that could need the heap or a lock the faulting thread holds.
    if (g_line) {
        const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
        DWORD written = 0;
        if (err && err != INVALID_HANDLE_VALUE) {
            WriteFile(err, g_line, static_cast<DWORD>(std::strlen(g_line)), &written, nullptr);
            WriteFile(err, "\r\n", 2, &written, nullptr);
        }
    }
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(g_status));
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

void FaultExit::install(int status, const char* line)
{
    g_status = status;
    g_line = line;
    SetUnhandledExceptionFilter(endOnFault);
}

} // namespace vx::os
