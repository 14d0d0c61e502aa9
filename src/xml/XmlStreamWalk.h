#pragma once
// The streaming walk behind XmlDocument::walk, over libxml2's push parser with
// SAX callbacks: no document tree is built. Each element is held back until
// its first piece of content (or its end) shows whether it is a text element;
// only the subtrees the visitor asks for are built in memory, one at a time.
//
// The visitor runs inside the parser's callbacks; an exception it raises is
// kept, the parser is stopped, and the exception is raised again once the
// parser has returned (it never crosses the library's C code).
#include "xml/XmlDocument.h"
#include "xml/XmlNodePool.h"
#include <array>
#include <exception>
#include <unordered_map>
#include <vector>
#include <libxml/parser.h>

namespace vx {

class XmlStreamWalk {
public:
    XmlStreamWalk(const std::string& path, XmlWalkVisitor& visitor,
                  const std::function<void(long long, long long)>& progress);
    void run();

    // Follows a parse that another reader runs over the same file (the schema
    // check's), instead of running one: fills `sax` with the walk's callbacks,
    // to be given to that parser with this walk as its user data; setParser()
    // then names the parser. The walk never stops that parser: when its
    // visitor stops or raises, it only stops listening. Errors of the file are
    // the other reader's to report.
    void follow(xmlSAXHandler& sax);
    void setParser(xmlParserCtxtPtr parser) { parser_ = parser; }
    // What the visitor raised while the walk followed (null: nothing).
    std::exception_ptr failure() const { return failure_; }

    // Calls visitor.element() for `node` and each element below it, in
    // document order, as the walk does for a subtree it has read; false when
    // the visitor asked to stop.
    static bool walkMemory(XmlWalkVisitor& visitor, const XmlNode& node, std::string_view parentName, int depth);

private:
    struct Pending {
        bool active = false;
        std::string_view name;
        std::string_view parent;
        int depth = 0;
        std::vector<XmlAttribute> attributes;
        std::string text;
    };

    static void setCallbacks(xmlSAXHandler& sax);
    static void onStart(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                        int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                        const xmlChar** attributes);
    static void onEnd(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri);
    static void onCharacters(void* ctx, const xmlChar* ch, int len);
    static void onCData(void* ctx, const xmlChar* ch, int len);
    static void onComment(void* ctx, const xmlChar* value);
    static void onProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data);
    static void onReference(void* ctx, const xmlChar* name);
    static void onError(void* ctx, xmlErrorPtr error);

    template <typename F>
    static void guarded(void* ctx, F&& f);

    std::string_view qualifiedName(const xmlChar* prefix, const xmlChar* localName);
    // The prefix an element is named with: the one AUDESP files use for its
    // namespace (none for the document element's namespace, "gen" for the
    // generic one), whatever prefix the file bound it to; the written prefix
    // for any other namespace.
    const xmlChar* canonicalPrefix(const xmlChar* prefix, const xmlChar* uri);
    void start(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
               const xmlChar** namespaces, int attributeCount, const xmlChar** attributes);
    void end();
    void characters(const char* ch, size_t len);
    void otherContent(XmlNode::Type type, const char* name, const char* text, size_t len);
    void emitPending(bool opened);
    void closeText();
    void stop();

    const std::string& path_;
    XmlWalkVisitor& visitor_;
    const std::function<void(long long, long long)>& progress_;
    xmlParserCtxtPtr parser_ = nullptr;

    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, std::string, PairHash> names_;
    // The names met last, by the address of their local name: a file names
    // its elements with a few dozen names, over and over, and a look here
    // spares the hash of the map above (whose strings never move).
    struct RecentName {
        const void* prefix = nullptr;
        const void* localName = nullptr;
        std::string_view name;
    };
    static constexpr std::size_t kRecentNames = 64;
    std::array<RecentName, kRecentNames> recentNames_{};
    std::vector<std::string_view> open_; // open containers of the streamed part
    Pending pending_;

    // The subtree being built, when the visitor asked for one.
    std::unique_ptr<XmlNode> subtree_;
    XmlNode* current_ = nullptr;
    bool textOpen_ = false;
    std::string textBuffer_; // text of the open text node
    XmlNodePool pool_;       // nodes of earlier subtrees, for reuse
    std::string_view subtreeParent_;
    int subtreeDepth_ = 0;

    // Elements open now. The walk refuses a file nested deeper than
    // maxNesting, so that nothing below it (the subtree, its walk, its
    // recording, its release) recurses as deep as the input goes.
    static constexpr int maxNesting = 256;
    int nesting_ = 0;

    // The document element's namespace, and the namespace last met with how
    // its elements are named (see canonicalPrefix).
    bool rootNamespaceSeen_ = false;
    std::string rootNamespace_;
    enum class Naming { Unprefixed, Generic, AsWritten };
    const xmlChar* lastNamespace_ = nullptr;
    Naming lastNaming_ = Naming::AsWritten;

    bool stopped_ = false;
    bool following_ = false;
    std::exception_ptr failure_;
    bool parseFailed_ = false;
    bool outOfMemory_ = false;
    std::string reason_;
    long line_ = 0;
    long column_ = 0;
};

} // namespace vx
