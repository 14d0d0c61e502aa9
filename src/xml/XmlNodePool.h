#pragma once
// Nodes of record subtrees, kept for reuse: a large file has hundreds of
// thousands of records of the same shape, and reusing the nodes (and the
// storage of their strings) spares most allocations.
#include "xml/XmlNode.h"
#include <memory>
#include <vector>

namespace vx {

class XmlNodePool {
public:
    std::unique_ptr<XmlNode> take(XmlNode::Type type, XmlNode* parent);
    // Takes back a node and its descendants, emptied.
    void give(std::unique_ptr<XmlNode> node);

private:
    std::vector<std::unique_ptr<XmlNode>> pool_;
};

} // namespace vx
