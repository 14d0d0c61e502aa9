#pragma once
// The streaming walk behind XmlDocument::walk: reads the file node by node and
// tells the visitor about each element in document order. Whether an element
// is a text element is decided with a lookahead of at most two nodes; only the
// subtrees the visitor asks for are built in memory, one at a time.
#include "xml/XmlDocument.h"
#include <vector>

namespace vx {

class XmlReaderSession;

class XmlStreamWalk {
public:
    XmlStreamWalk(XmlReaderSession& session, XmlWalkVisitor& visitor,
                  const std::function<void(long long, long long)>& progress);
    void run();

private:
    // Returns the type of the next node that is part of the tree (whitespace is
    // skipped), or 0 at the end of the file.
    int advance();
    bool handleElement(); // false: the visitor stopped the walk
    bool walkMemory(const XmlNode& node, std::string_view parentName, int depth);
    void reportProgress();

    XmlReaderSession& session_;
    XmlWalkVisitor& visitor_;
    const std::function<void(long long, long long)>& progress_;
    std::vector<std::string_view> open_; // names of the open elements (library-owned strings)
    std::vector<XmlAttribute> attributes_;
    std::string text_;
    bool pushedBack_ = false;
    int pushedType_ = 0;
    unsigned long nodes_ = 0;
};

} // namespace vx
