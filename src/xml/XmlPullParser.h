#pragma once
// Owns one libxml2 parser context that pulls a whole file through a read
// callback, set up the safe way of this layer (no network; no entity
// substitution, external DTD or huge-document mode), and frees it, with the
// document that holds any document-type declarations, on every exit path.
// Pulling parses a large file about a tenth faster than pushing it piece by
// piece: the parser does not have to look ahead for the end of every tag.
#include <exception>
#include <functional>
#include <string>
#include <libxml/parser.h>

namespace vx {

class XmlInputFile;

class XmlPullParser {
public:
    // `pieceRead` (optional) is called each time about another quarter
    // megabyte of the file has been read, and once at its end.
    XmlPullParser(xmlSAXHandler* sax, void* userData, XmlInputFile& input, const std::string& path,
                  std::function<void()> pieceRead = {});
    ~XmlPullParser();
    XmlPullParser(const XmlPullParser&) = delete;
    XmlPullParser& operator=(const XmlPullParser&) = delete;

    xmlParserCtxtPtr get() const { return ctxt_; }
    // Parses the file to its end, or until xmlStopParser() stops it. A failure
    // to read the file, or one raised by `pieceRead`, is raised here.
    void parse();
    // The encoding the file declares or the parser detected ("" when unknown).
    std::string encoding() const;

private:
    static int read(void* self, char* buffer, int length);

    xmlParserCtxtPtr ctxt_ = nullptr;
    XmlInputFile& input_;
    std::function<void()> pieceRead_;
    long long reported_ = 0;
    bool ended_ = false;
    std::exception_ptr failure_;
};

} // namespace vx
