/*
 * Wraps a libxml2 text reader so that its errors come out as exceptions. The constructor checks
 * the path, opens the reader and registers onError(), which only stores the first error, since it
 * is called from C. read() looks at that stored error after each step and raises it with a message
 * that quotes the place in the file.
 */
#include "xml/XmlReaderSession.h"
#include "core/Errors.h"
#include "xml/SafeEntityLoader.h"
#include "xml/SourceLineReader.h"
#include <filesystem>
#include <system_error>

namespace vx {

namespace {
std::string trimmedReason(const char* message)
{
    // A null message gives an empty reason. Trailing line breaks are cut because the reason is
    // placed inside a longer message.
    std::string s = message ? message : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}
} // namespace

void requireRegularFile(const std::string& path, const std::string& what)
{
    std::error_code ec;
    const auto p = std::filesystem::u8path(path);
    // status() follows symbolic links, so a link to a regular file is accepted. Passing ec makes a
    // failed query report the file as not found instead of throwing a filesystem error.
    const auto st = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::exists(st))
        throw AppError(what + " não encontrado: " + path);
    if (!std::filesystem::is_regular_file(st))
        throw AppError(what + " não é um arquivo comum (pasta, dispositivo ou canal): " + path);
}

XmlReaderSession::XmlReaderSession(const std::string& path) : path_(path)
{
    SafeEntityLoader::install();
    requireRegularFile(path, "Arquivo XML");
    std::error_code ec;
    fileSize_ = static_cast<long long>(std::filesystem::file_size(std::filesystem::u8path(path), ec));
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities stay
    // unexpanded, no external DTD is read and the parser's size limits hold.
    reader_ = xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_COMPACT);
    if (!reader_)
        throw AppError("Não foi possível abrir o arquivo XML: " + path);
    xmlTextReaderSetStructuredErrorHandler(reader_, &XmlReaderSession::onError, this);
}

XmlReaderSession::~XmlReaderSession()
{
    if (reader_)
        xmlFreeTextReader(reader_);
}

void XmlReaderSession::onError(void* self, xmlErrorPtr error)
{
    auto* s = static_cast<XmlReaderSession*>(self);
    // Warnings are ignored, and later errors are dropped because they are often consequences of
    // the first.
    if (!error || error->level < XML_ERR_ERROR || s->failed_)
        return;
    s->failed_ = true;
    s->reason_ = trimmedReason(error->message);
    s->line_ = error->line;
    s->column_ = error->int2;
}

bool XmlReaderSession::read()
{
    int rc;
    {
        SafeEntityLoader::Scope guard(SafeEntityLoader::Mode::RefuseAll);
        rc = xmlTextReaderRead(reader_);
    }
    // A captured error ends the reading even if the return code is not negative.
    if (rc < 0 || failed_)
        raiseError();
    return rc == 1;
}

long long XmlReaderSession::bytesRead() const
{
    // libxml2 gives a negative count when the position is unknown; it is reported as 0.
    long n = xmlTextReaderByteConsumed(reader_);
    return n < 0 ? 0 : static_cast<long long>(n);
}

std::string XmlReaderSession::declaredEncoding() const
{
    const xmlChar* e = xmlTextReaderConstEncoding(reader_);
    return e ? reinterpret_cast<const char*>(e) : std::string();
}

void XmlReaderSession::raiseError() const
{
    // The reader can fail without having reported an error, and then there is no line or reason to
    // show.
    if (!failed_)
        throw AppError("Arquivo XML mal formado: " + path_);
    throw AppError(notWellFormedMessage(path_, declaredEncoding(), reason_, line_, column_));
}

std::string notWellFormedMessage(const std::string& path, const std::string& encoding, const std::string& reason,
                                 long line, long column)
{
    const std::string piece = SourceLineReader::read(path, encoding, {{line, column}}, 80).front();
    std::string msg = "Arquivo XML mal formado: " + path + "\r" + reason + "\rLinha " + std::to_string(line)
        + ", coluna " + std::to_string(column);
    // With no text to quote, the message ends at the position, as in "Linha 3, coluna 7".
    if (!piece.empty())
        msg += ": " + piece;
    return msg;
}

} // namespace vx
