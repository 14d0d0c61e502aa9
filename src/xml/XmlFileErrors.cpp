/*
 * Problems with an input file are detected here and put into words for the user.
 * requireRegularFile() raises its error itself, whereas the message functions only return text,
 * its lines separated by "\r". notWellFormed() and notXml() go back to the file by its path, apart
 * from any parser that is reading it.
 */
#include "xml/XmlFileErrors.h"
#include "core/Errors.h"
#include "os/Paths.h"
#include "xml/SourceLineReader.h"
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace vx {

void XmlFileErrors::requireRegularFile(const std::string& path, const std::string& what)
{
    // With ec passed, a failed query does not throw but is reported as not found. status() follows
    // symbolic links, so a link to a regular file passes.
    std::error_code ec;
    const auto st = std::filesystem::status(os::fsPath(path), ec);
    if (ec || !std::filesystem::exists(st))
        throw AppError(what + " não encontrado: " + path);
    if (!std::filesystem::is_regular_file(st))
        throw AppError(what + " não é um arquivo comum (pasta, dispositivo ou canal): " + path);
}

std::string XmlFileErrors::notWellFormed(const std::string& path, const std::string& encoding,
                                         const std::string& reason, long line, long column)
{
    const std::string piece = SourceLineReader::read(path, encoding, {{line, column}}, 80).front();
    std::string msg = "Arquivo XML mal formado: " + path + "\r" + reason + "\rLinha " + std::to_string(line)
        + ", coluna " + std::to_string(column);
    // Without a piece of the line, the message ends at the column number.
    if (!piece.empty())
        msg += ": " + piece;
    return msg;
}

std::string XmlFileErrors::nestedTooDeep(const std::string& path, int limit, long line)
{
    std::string msg = "Arquivo XML mal formado: " + path + "\rElementos aninhados em mais de " + std::to_string(limit)
        + " níveis: o arquivo não é um arquivo AUDESP.";
    if (line > 0)
        msg += "\rLinha " + std::to_string(line);
    return msg;
}

bool XmlFileErrors::notXml(int code, const std::string& path)
{
    // "Document is empty" / "Start tag expected", or "Extra content at the
    // end of the document" for a file of blanks.
    if (code != XML_ERR_DOCUMENT_EMPTY && code != XML_ERR_DOCUMENT_END)
        return false;
    // A file that begins with markup is XML gone wrong, not another kind of file.
    std::ifstream in(os::fsPath(path), std::ios::binary);
    char head[512] = {};
    in.read(head, sizeof head);
    std::string_view start(head, std::size_t(in.gcount()));
    if (start.substr(0, 3) == "\xEF\xBB\xBF")
        start.remove_prefix(3);
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    // For a byte order mark, two blanks and "<a>", the mark is dropped, first is 2 and the result
    // is false. An empty or unopenable file yields no bytes, so first is npos and the result is
    // true.
    return first == std::string_view::npos || start[first] != '<';
}

std::string XmlFileErrors::notXmlMessage(const std::string& path)
{
    return "O arquivo não é um XML: " + path
        + "\rO conteúdo não começa com uma marcação XML; verifique se o arquivo escolhido é o XML do AUDESP.";
}

std::string XmlFileErrors::trimmedReason(const char* message)
{
    // A null message becomes "", as a std::string cannot be built from a null pointer.
    std::string s = message ? message : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

bool XmlFileErrors::outOfMemory(const xmlError* error)
{
    return error && (error->code == XML_ERR_NO_MEMORY || error->domain == XML_FROM_MEMORY);
}

} // namespace vx
