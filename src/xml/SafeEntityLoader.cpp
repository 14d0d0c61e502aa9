#include "xml/SafeEntityLoader.h"
#include "core/Win1252Chunks.h"
#include "os/Paths.h"
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>

namespace vx {

namespace {

// 0: not inside one of our scopes; otherwise 1 + Mode.
thread_local int t_mode = 0;
xmlExternalEntityLoader g_previous = nullptr;

bool isRegularFile(const std::string& utf8Path)
{
    std::error_code ec;
    return !utf8Path.empty() && std::filesystem::is_regular_file(os::fsPath(utf8Path), ec);
}

bool startsWithNoCase(const std::string& s, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

// The regular local file a resource's name means (a path, or a file: URL,
// whose characters libxml2 may have escaped), in UTF-8; empty for anything
// else (another scheme, a folder, a device, nothing there).
std::string localRegularFile(const char* url)
{
    if (!url)
        return {};
    std::string s(url);
    if (startsWithNoCase(s, "file://localhost/"))
        s = os::pathOfFileUrl(s.substr(16));
    else if (startsWithNoCase(s, "file:///"))
        s = os::pathOfFileUrl(s.substr(7));
    else if (startsWithNoCase(s, "file:/"))
        s = os::pathOfFileUrl(s.substr(5));
    else if (s.find("://") != std::string::npos)
        return {};
    if (isRegularFile(s))
        return s;
    // libxml2 escapes what a URI may not hold (an accent in a folder's name)
    // when it makes the names of the files a schema includes or imports.
    char* unescaped = xmlURIUnescapeString(s.c_str(), 0, nullptr);
    std::string plain = unescaped ? unescaped : "";
    xmlFree(unescaped);
    return plain != s && isRegularFile(plain) ? plain : std::string();
}

int readFromFile(void* context, char* buffer, int length)
{
    auto* f = static_cast<std::FILE*>(context);
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(length), f);
    return n == 0 && std::ferror(f) ? -1 : static_cast<int>(n);
}

int closeFile(void* context)
{
    return std::fclose(static_cast<std::FILE*>(context)) == 0 ? 0 : -1;
}

// The file opened by the program itself (UTF-16 names on Windows), handed to
// the parser under the name it asked for, so that the files it includes or
// imports are found beside it.
xmlParserInputPtr openLocalFile(const std::string& path, const char* url, xmlParserCtxtPtr ctxt)
{
    std::FILE* f = os::openFile(path, "rb");
    if (!f)
        return nullptr;
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateIO(readFromFile, closeFile, f, XML_CHAR_ENCODING_NONE);
    if (!buffer) {
        std::fclose(f);
        return nullptr;
    }
    xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    input->filename = reinterpret_cast<const char*>(xmlCanonicPath(reinterpret_cast<const xmlChar*>(url)));
    input->directory = xmlParserGetDirectory(url);
    if (ctxt && !ctxt->directory && input->directory)
        ctxt->directory = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(input->directory)));
    return input;
}

xmlParserInputPtr guardedLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    if (t_mode == 0)
        return g_previous ? g_previous(url, id, ctxt) : nullptr;
    if (t_mode == 1 + static_cast<int>(SafeEntityLoader::Mode::LocalSchemaFiles)) {
        const std::string path = localRegularFile(url);
        if (!path.empty())
            return openLocalFile(path, url, ctxt);
    }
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
        // Files declaring "windows-1252" are read on every system alike:
        // libxml2 leaves that code page to iconv, which Windows lacks.
        if (Win1252Chunks::claim()) {
            xmlNewCharEncodingHandler("WINDOWS-1252", Win1252Chunks::toUtf8, Win1252Chunks::fromUtf8);
            xmlAddEncodingAlias("WINDOWS-1252", "CP1252");
        }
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
