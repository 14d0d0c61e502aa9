#include "shell/VersionInfo.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <vector>
#include <windows.h>
#ifdef _MSC_VER
#pragma comment(lib, "version.lib")
#endif
#endif

#ifndef VERIXAN_VERSION
#define VERIXAN_VERSION "0.0.0.0"
#endif

namespace vx {

namespace {

#ifdef _WIN32
// Reads the fixed part of the executable's version resource: major and minor
// are the high and low halves of the first file-version word, release and
// build those of the second. Empty when the file has no version resource.
QString versionFromResource()
{
    std::wstring path = QCoreApplication::applicationFilePath().toStdWString();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return {};
    std::vector<unsigned char> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data()))
        return {};
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS))
        .arg(LOWORD(info->dwFileVersionLS));
}
#endif

} // namespace

QString VersionInfo::VERSAO_EXE()
{
#ifdef _WIN32
    QString fromResource = versionFromResource();
    if (!fromResource.isEmpty())
        return fromResource;
#endif
    return QStringLiteral(VERIXAN_VERSION);
}

} // namespace vx
