#pragma once
// The XML document of a comparison window, over libxml2, streaming: loading
// reads only what it needs up to the document element (so a 250 MB file is
// never held whole); a walk then streams through the file in document order.
//
// Safe by construction: no network access, no external entities or external
// DTD subsets are loaded, entity expansion is bounded.
#include "xml/XmlNode.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

// Facts of one element, as the walk meets it.
struct XmlElementEvent {
    std::string_view name;       // qualified name as written
    std::string_view parentName; // "" for the document element
    bool isTextElement = false;
    std::string_view text; // text of a text element
    const std::vector<XmlAttribute>* attributes = nullptr;
    int depth = 0;                 // 0 for the document element
    const XmlNode* node = nullptr; // the in-memory node, when the element lies inside an expanded subtree
};

class XmlWalkVisitor {
public:
    enum class Action { Continue, Stop };
    virtual ~XmlWalkVisitor() = default;

    // Asked at the start of an element, before its content is read: return true
    // to have the element's whole subtree read into memory. The walk then calls
    // subtree() once with it and afterwards walks its descendants from memory
    // (element() is still called for the element itself and for each descendant,
    // in document order, with `node` set).
    virtual bool wantsSubtree(std::string_view name, std::string_view parentName, int depth) = 0;
    virtual Action subtree(const XmlNode& node)
    {
        (void)node;
        return Action::Continue;
    }
    // False for a visitor that needs only subtree(): the walk then does not
    // walk the subtree's descendants from memory.
    virtual bool walksSubtrees() const { return true; }
    // Called for every element in document order.
    virtual Action element(const XmlElementEvent& e) = 0;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    const std::string& fileName() const;
    bool active() const;
    void setActive(bool on); // false forgets the loaded file

    // Loads a file: opens it, reads the prolog and the document element's start
    // (schema reference, declared encoding). A file that is not well-formed up
    // to there raises an AppError whose message carries the parser's reason, the
    // line and a piece of the offending text. Errors further in the file are
    // raised by walk() (and reported by the schema validation before that).
    void loadFromFile(const std::string& path);

    // The document's schema reference: the DOCTYPE system identifier; else the
    // location part of xsi:schemaLocation (the text after its first blank or
    // control character, trimmed; the whole value when it has none); else
    // xsi:noNamespaceSchemaLocation; else "".
    const std::string& schemaReference() const;
    const std::string& documentElementName() const;
    // The namespace of the document element, as the parser resolved it.
    const std::string& documentNamespace() const;

    // Streams through the loaded file in document order. Memory does not grow
    // with the file: at most one expanded subtree is held at a time. A
    // well-formedness error raises an AppError (reason, line, piece of text).
    // `progress` (optional) is called now and then with bytes read and file size.
    void walk(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vx
