#pragma once
// Where the installer of the validation component is downloaded from: a
// setting (VERIXAN.INI, [AUDESP] DownloadMSXML). Only a web address is handed
// to the desktop: a setting must not be able to make the program open a
// local file or another kind of handler.
#include <QString>

namespace vx {

class DownloadAddress {
public:
    // The configured address, or the default one.
    static QString configured();
    // An http or https address with a host.
    static bool isWebAddress(const QString& address);
};

} // namespace vx
