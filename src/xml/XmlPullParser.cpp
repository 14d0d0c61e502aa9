#include "xml/XmlPullParser.h"
#include "core/Errors.h"
#include "core/OutOfMemory.h"
#include "xml/LibxmlErrorScope.h"
#include "xml/XmlFileErrors.h"
#include "xml/XmlInputFile.h"
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace vx {

namespace {
// The reports of progress come no more often than every this many bytes.
constexpr long long kReportBytes = 1 << 18;

int noClose(void*)
{
    return 0; // the file belongs to XmlInputFile
}

// Notes that libxml2 ran out of memory while the parser was being made: there
// is no parser yet to take the report.
void noteSetupError(void* outOfMemory, xmlErrorPtr error)
{
    if (error && XmlFileErrors::outOfMemory(error))
        *static_cast<bool*>(outOfMemory) = true;
}
} // namespace

XmlPullParser::XmlPullParser(xmlSAXHandler* sax, void* userData, XmlInputFile& input, const std::string& path,
                             std::function<void()> pieceRead)
    : input_(input)
    , pieceRead_(std::move(pieceRead))
{
    // A failure while the parser is made is caught here, not printed by
    // libxml2 (whose printing of a failed allocation may crash the program).
    bool outOfMemory = false;
    {
        LibxmlErrorScope setup(&outOfMemory, noteSetupError, "ler o arquivo XML");
        ctxt_ = xmlCreateIOParserCtxt(sax, userData, &XmlPullParser::read, noClose, this, XML_CHAR_ENCODING_NONE);
    }
    if (!ctxt_ && outOfMemory)
        throw OutOfMemory("ler o arquivo XML");
    if (!ctxt_)
        throw AppError("Não foi possível preparar a leitura do arquivo XML: " + path);
    // The file's name, for the parser's own messages.
    if (ctxt_->input && !ctxt_->input->filename)
        ctxt_->input->filename =
            reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(path.c_str())));
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities are not
    // expanded, no external DTD is read and the parser's size limits hold.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET);
}

XmlPullParser::~XmlPullParser()
{
    if (ctxt_->myDoc) {
        xmlFreeDoc(ctxt_->myDoc);
        ctxt_->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt_);
}

void XmlPullParser::parse()
{
    xmlParseDocument(ctxt_);
    if (failure_)
        std::rethrow_exception(failure_);
}

int XmlPullParser::read(void* self, char* buffer, int length)
{
    auto* p = static_cast<XmlPullParser*>(self);
    if (p->failure_ || length <= 0)
        return 0;
    // Nothing may leave this function as an exception: it is called from C.
    // A failure (a step stopped by the user, too) ends the input as a read
    // error, and is raised by parse(). The parser is not halted from here:
    // halting frees the input buffer that the parser is growing.
    try {
        const size_t n = p->input_.take(buffer, static_cast<size_t>(length));
        const long long done = p->input_.consumed();
        if (p->pieceRead_ && !p->ended_ && (n == 0 || done - p->reported_ >= kReportBytes)) {
            p->reported_ = done;
            p->ended_ = n == 0;
            p->pieceRead_();
        }
        return static_cast<int>(n);
    } catch (...) {
        p->failure_ = std::current_exception();
        return -1;
    }
}

std::string XmlPullParser::encoding() const
{
    const xmlChar* e = ctxt_->encoding ? ctxt_->encoding : (ctxt_->input ? ctxt_->input->encoding : nullptr);
    return e ? reinterpret_cast<const char*>(e) : std::string();
}

} // namespace vx
