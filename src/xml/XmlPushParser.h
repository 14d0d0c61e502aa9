#pragma once
// Owns one libxml2 push-parser context set up the safe way of this layer (no
// network; no entity substitution, external DTD or huge-document mode) and
// frees it, with the document that holds any document-type declarations, on
// every exit path.
#include <string>
#include <libxml/parser.h>

namespace vx {

class XmlInputFile;

class XmlPushParser {
public:
    // Feeds the first bytes of `input` so the parser can detect the encoding.
    XmlPushParser(xmlSAXHandler* sax, void* userData, XmlInputFile& input, const std::string& path);
    ~XmlPushParser();
    XmlPushParser(const XmlPushParser&) = delete;
    XmlPushParser& operator=(const XmlPushParser&) = delete;

    xmlParserCtxtPtr get() const { return ctxt_; }
    // Parses the next piece of input; false once the file has been fed whole.
    bool feed(XmlInputFile& input);
    // The encoding the file declares or the parser detected ("" when unknown).
    std::string encoding() const;

private:
    xmlParserCtxtPtr ctxt_ = nullptr;
};

} // namespace vx
