/*
 * Drives a libxml2 push parser from an XmlInputFile. The constructor hands over the first four
 * bytes, and each feed() passes on the next piece until an empty one ends the document.
 */
#include "xml/XmlPushParser.h"
#include "core/Errors.h"
#include "xml/XmlInputFile.h"
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace vx {

XmlPushParser::XmlPushParser(xmlSAXHandler* sax, void* userData, XmlInputFile& input, const std::string& path)
{
    const size_t n = input.read(4);
    ctxt_ = xmlCreatePushParserCtxt(sax, userData, input.data(), static_cast<int>(n), path.c_str());
    if (!ctxt_)
        throw AppError("Não foi possível preparar a leitura do arquivo XML: " + path);
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities are not
    // expanded, no external DTD is read and the parser's size limits hold.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET);
}

XmlPushParser::~XmlPushParser()
{
    if (!ctxt_)
        return;
    // xmlFreeParserCtxt() does not free the document, so it is freed first.
    if (ctxt_->myDoc) {
        xmlFreeDoc(ctxt_->myDoc);
        ctxt_->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt_);
}

bool XmlPushParser::feed(XmlInputFile& input)
{
    // An empty read becomes the terminating chunk, which lets libxml2 report a document cut short.
    // Callers must therefore feed until false to get that check.
    const size_t n = input.read();
    xmlParseChunk(ctxt_, input.data(), static_cast<int>(n), n == 0 ? 1 : 0);
    return n != 0;
}

std::string XmlPushParser::encoding() const
{
    const xmlChar* e = ctxt_->encoding ? ctxt_->encoding : (ctxt_->input ? ctxt_->input->encoding : nullptr);
    return e ? reinterpret_cast<const char*>(e) : std::string();
}

} // namespace vx
