/*
 * Hands out nodes from a stack of emptied ones and allocates only when that stack is empty. give()
 * pools the descendants before the node itself, each as a separate childless node, and frees
 * whatever exceeds kMaxPooled.
 */
#include "xml/XmlNodePool.h"

namespace vx {

std::unique_ptr<XmlNode> XmlNodePool::take(XmlNode::Type type, XmlNode* parent)
{
    std::unique_ptr<XmlNode> node;
    if (pool_.empty()) {
        node = std::make_unique<XmlNode>();
    } else {
        node = std::move(pool_.back());
        pool_.pop_back();
    }
    node->type = type;
    node->parent = parent;
    return node;
}

void XmlNodePool::give(std::unique_ptr<XmlNode> node)
{
    // The strings keep their storage, so the next records need no new memory.
    constexpr size_t kMaxPooled = 4096;
    for (auto& child : node->children)
        give(std::move(child));
    // Moving the children out left null pointers here, so they must go before the node is reused.
    node->children.clear();
    node->name.clear();
    node->text.clear();
    node->attributes.clear();
    node->parent = nullptr;
    if (pool_.size() < kMaxPooled)
        pool_.push_back(std::move(node));
}

} // namespace vx
