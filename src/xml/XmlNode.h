#pragma once
// One node of an in-memory XML subtree (a record of an AUDESP file), as the
// reading walks see it. Whitespace-only text between elements is not part of
// the tree. Names are qualified names as written (prefix included); texts are
// UTF-8 whatever the file's encoding.
#include <memory>
#include <string>
#include <vector>

namespace vx {

struct XmlAttribute {
    std::string name; // qualified name as written
    std::string value;
};

struct XmlNode {
    enum class Type { Element, Text, CData, Comment, ProcessingInstruction };
    Type type = Type::Element;
    std::string name;                     // elements only
    std::string text;                     // text, CDATA and comment nodes
    std::vector<XmlAttribute> attributes; // elements only, in document order
    std::vector<std::unique_ptr<XmlNode>> children;
    XmlNode* parent = nullptr;

    bool isElement() const { return type == Type::Element; }
    // An element whose only child is a single text node. An empty element, or
    // one holding CDATA, a comment or several children, is a container.
    bool isTextElement() const
    {
        return type == Type::Element && children.size() == 1 && children[0]->type == Type::Text;
    }
    // The text of a text element ("" otherwise).
    const std::string& elementText() const
    {
        static const std::string empty;
        return isTextElement() ? children[0]->text : empty;
    }
};

} // namespace vx
