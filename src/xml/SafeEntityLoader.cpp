#include "xml/SafeEntityLoader.h"
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace vx {

namespace {

// 0: not inside one of our scopes; otherwise 1 + Mode.
thread_local int t_mode = 0;
xmlExternalEntityLoader g_previous = nullptr;

// A plain local path (no scheme other than file://) that names a regular file.
bool isLocalRegularFile(const char* url)
{
    if (!url)
        return false;
    std::string s(url);
    if (s.rfind("file://", 0) == 0) {
        s.erase(0, 7);
        if (s.rfind("localhost/", 0) == 0)
            s.erase(0, 9);
    } else if (s.find("://") != std::string::npos) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::u8path(s), ec);
}

xmlParserInputPtr guardedLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    if (t_mode == 0)
        return g_previous ? g_previous(url, id, ctxt) : nullptr;
    if (t_mode == 1 + static_cast<int>(SafeEntityLoader::Mode::LocalSchemaFiles) && isLocalRegularFile(url))
        return g_previous ? g_previous(url, id, ctxt) : nullptr;
    // Refused: the parser reports the resource as not loadable.
    return nullptr;
}

} // namespace

void SafeEntityLoader::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_previous = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(guardedLoader);
    });
}

SafeEntityLoader::Scope::Scope(Mode mode)
    : previous_(t_mode)
{
    install();
    t_mode = 1 + static_cast<int>(mode);
}

SafeEntityLoader::Scope::~Scope()
{
    t_mode = previous_;
}

} // namespace vx
