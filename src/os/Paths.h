#pragma once
// Paths as they cross into the system. The program holds paths as UTF-8 text
// (std::string) or as QString; the system's file functions take them as
// UTF-16 on Windows and as the same bytes elsewhere. Windows' narrow
// functions (fopen, open, the narrow std::filesystem::path constructor) read
// the ANSI code page instead, so a folder name with an accent ("João",
// "Março") names another file there: every path goes through here.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vx::os {

// The path named by UTF-8 text (QString::toStdString, libxml2's names);
// an empty path when the text is not UTF-8.
std::filesystem::path fsPath(std::string_view utf8);
// The path named by UTF-16 text (QString::toStdU16String).
std::filesystem::path fsPath(std::u16string_view utf16);
// The path as UTF-8 text.
std::string utf8(const std::filesystem::path& path);

// fopen() for a path in UTF-8 ("rb", "w+b", ...); null on failure, errno set.
std::FILE* openFile(std::string_view utf8Path, const char* mode);

// The name of an existing file for a library that opens files with the C
// library's narrow functions (fopen): the same bytes elsewhere; on Windows
// the ANSI code page's, through the short (8.3) names of the folders when a
// name has a character that code page lacks. Empty when no such name exists.
std::string narrowPathForCLibrary(const std::filesystem::path& existing);

// The local path that a file URL's path part names ("/home/ana/a.xsd",
// "/C:/Users/ana/a.xsd"), already unescaped: on Windows the slash before a
// drive letter goes.
std::string pathOfFileUrl(std::string urlPath);

} // namespace vx::os
