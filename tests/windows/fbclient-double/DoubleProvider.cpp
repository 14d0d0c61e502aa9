// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleProvider.h"
#include "DoubleAttachment.h"
#include "DoubleErrors.h"
#include "DoubleFaults.h"
#include <filesystem>
#include <string>
#include <system_error>

using namespace Firebird;

namespace fbdouble {

void DoubleProvider::addRef() {}

int DoubleProvider::release()
{
    // The constant 1 tells the caller that the object still lives, and nothing is deleted here, so
    // one provider can serve each caller in turn.
    return 1;
}

void DoubleProvider::setOwner(IReferenceCounted* r)
{
    owner_ = r;
}

IReferenceCounted* DoubleProvider::getOwner()
{
    return owner_;
}

IAttachment* DoubleProvider::attachDatabase(CheckStatusWrapper* status, const char* fileName, unsigned,
                                            const unsigned char*)
{
    const std::string database = fileName ? fileName : "";
    // "host:path" or "host/port:path" goes to a server; "C:\..." is a file here.
    const size_t colon = database.find(':');
    // A colon at index 1 is a drive letter, so "C:\db.fdb" is local and a host needs at least two
    // characters. For "srv/3050:/data/x" the colon is at 8: the host starts as "srv/3050", and the
    // slash test below cuts it to "srv".
    const bool remote = colon != std::string::npos && colon > 1;
    std::string host = remote ? database.substr(0, colon) : std::string("localhost");
    if (const size_t slash = host.find('/'); slash != std::string::npos)
        host.resize(slash);
    // The fault comes before the file test, so a local path can fail this way too and is then
    // reported under "localhost".
    if (DoubleFaults::attachFails()) {
        reportConnectionLost(status, host);
        return nullptr;
    }
    if (!remote) {
        // The program sends the path in UTF-8 (isc_dpb_utf8_filename).
        const std::u8string utf8(reinterpret_cast<const char8_t*>(database.c_str()));
        // With an error_code, is_regular_file returns false for a path it cannot examine instead
        // of throwing through the client interface. The u8string makes the path decode as UTF-8
        // rather than in the Windows code page.
        std::error_code ec;
        if (database.empty() || !std::filesystem::is_regular_file(std::filesystem::path(utf8), ec)) {
            reportNoDatabaseFile(status, database);
            return nullptr;
        }
    }
    return new DoubleAttachment(host);
}

IAttachment* DoubleProvider::createDatabase(CheckStatusWrapper* status, const char*, unsigned, const unsigned char*)
{
    reportNotProvided(status, "IProvider::createDatabase");
    return nullptr;
}

IService* DoubleProvider::attachServiceManager(CheckStatusWrapper* status, const char*, unsigned,
                                               const unsigned char*)
{
    reportNotProvided(status, "IProvider::attachServiceManager");
    return nullptr;
}

void DoubleProvider::shutdown(CheckStatusWrapper*, unsigned, const int) {}

void DoubleProvider::setDbCryptCallback(CheckStatusWrapper*, ICryptKeyCallback*) {}

} // namespace fbdouble
