#include "os/Paths.h"

namespace vx::os {

std::filesystem::path fsPath(std::string_view utf8)
{
    // From char8_t the library decodes UTF-8 on every system (to UTF-16 on
    // Windows), whatever the process's code page.
    try {
        return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    } catch (const std::exception&) {
        return {};
    }
}

std::filesystem::path fsPath(std::u16string_view utf16)
{
    try {
        return std::filesystem::path(utf16);
    } catch (const std::exception&) {
        return {};
    }
}

std::string utf8(const std::filesystem::path& path)
{
    try {
        const std::u8string text = path.u8string();
        return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace vx::os
