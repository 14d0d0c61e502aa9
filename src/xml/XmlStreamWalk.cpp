#include "xml/XmlStreamWalk.h"
#include "xml/XmlReaderSession.h"
#include "xml/XmlSubtreeBuilder.h"

namespace vx {

namespace {
std::string_view view(const xmlChar* s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}
} // namespace

XmlStreamWalk::XmlStreamWalk(XmlReaderSession& session, XmlWalkVisitor& visitor,
                             const std::function<void(long long, long long)>& progress)
    : session_(session), visitor_(visitor), progress_(progress)
{
}

void XmlStreamWalk::reportProgress()
{
    if (progress_ && (++nodes_ & 0x3FFF) == 0)
        progress_(session_.bytesRead(), session_.fileSize());
}

int XmlStreamWalk::advance()
{
    if (pushedBack_) {
        pushedBack_ = false;
        return pushedType_;
    }
    while (session_.read()) {
        const int type = xmlTextReaderNodeType(session_.reader());
        if (type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE)
            continue;
        reportProgress();
        return type;
    }
    return 0;
}

void XmlStreamWalk::run()
{
    for (;;) {
        const int type = advance();
        if (type == 0)
            break;
        if (type == XML_READER_TYPE_ELEMENT) {
            if (!handleElement())
                return;
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            if (!open_.empty())
                open_.pop_back();
        }
    }
    if (progress_)
        progress_(session_.fileSize(), session_.fileSize());
}

bool XmlStreamWalk::handleElement()
{
    xmlTextReaderPtr r = session_.reader();
    // Names come from the parser's dictionary and stay valid for the whole pass.
    const std::string_view name = view(xmlTextReaderConstName(r));
    const std::string_view parent = open_.empty() ? std::string_view() : open_.back();
    const int depth = static_cast<int>(open_.size());

    if (visitor_.wantsSubtree(name, parent, depth)) {
        std::unique_ptr<XmlNode> node = XmlSubtreeBuilder::build(session_);
        if (visitor_.subtree(*node) == XmlWalkVisitor::Action::Stop)
            return false;
        return walkMemory(*node, parent, depth);
    }

    const bool empty = xmlTextReaderIsEmptyElement(r) == 1;
    XmlSubtreeBuilder::readAttributes(session_, attributes_);
    XmlElementEvent e;
    e.name = name;
    e.parentName = parent;
    e.attributes = &attributes_;
    e.depth = depth;

    bool opened = false;
    if (!empty) {
        int next = advance();
        if (next == XML_READER_TYPE_TEXT) {
            text_.assign(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
            const int after = advance();
            if (after == XML_READER_TYPE_END_ELEMENT) {
                e.isTextElement = true;
                e.text = text_;
            } else {
                opened = true; // text followed by more content: a container
                pushedBack_ = after != 0;
                pushedType_ = after;
            }
        } else if (next != XML_READER_TYPE_END_ELEMENT) {
            opened = true;
            pushedBack_ = next != 0;
            pushedType_ = next;
        }
    }
    if (visitor_.element(e) == XmlWalkVisitor::Action::Stop)
        return false;
    if (opened)
        open_.push_back(name);
    return true;
}

bool XmlStreamWalk::walkMemory(const XmlNode& node, std::string_view parentName, int depth)
{
    XmlElementEvent e;
    e.name = node.name;
    e.parentName = parentName;
    e.isTextElement = node.isTextElement();
    if (e.isTextElement)
        e.text = node.children[0]->text;
    e.attributes = &node.attributes;
    e.depth = depth;
    e.node = &node;
    if (visitor_.element(e) == XmlWalkVisitor::Action::Stop)
        return false;
    for (const auto& child : node.children)
        if (child->isElement() && !walkMemory(*child, node.name, depth + 1))
            return false;
    return true;
}

} // namespace vx
