#pragma once
// Builds the in-memory subtree of the element the reader stands on, from the
// reader's events, and leaves the reader on that element's last node.
// Whitespace-only text is left out; entity references are left out as well
// (their text is never loaded).
#include "xml/XmlNode.h"
#include <memory>

namespace vx {

class XmlReaderSession;

class XmlSubtreeBuilder {
public:
    static std::unique_ptr<XmlNode> build(XmlReaderSession& session);
    // Reads the attributes of the element the reader stands on (qualified
    // names as written, document order), reusing `out`'s storage.
    static void readAttributes(XmlReaderSession& session, std::vector<XmlAttribute>& out);
};

} // namespace vx
