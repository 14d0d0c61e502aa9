/*
 * Turns a run of libxml2 reader events into an owned tree of nodes. The build walks with one loop
 * and a current-node pointer instead of recursion: a start tag moves down, an end tag moves back
 * up through the parent link. Parents own their children, while parent links are plain pointers.
 * The session's reader is a shared cursor, so each step depends on where the previous one left it.
 */
#include "xml/XmlSubtreeBuilder.h"
#include "xml/XmlReaderSession.h"

namespace vx {

namespace {
const char* str(const xmlChar* s)
{
    // The reader gives null for a missing name or value, and a std::string must not be assigned
    // from null.
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::unique_ptr<XmlNode> newElement(XmlReaderSession& session, XmlNode* parent)
{
    auto node = std::make_unique<XmlNode>();
    node->type = XmlNode::Type::Element;
    node->name = str(xmlTextReaderConstName(session.reader()));
    node->parent = parent;
    XmlSubtreeBuilder::readAttributes(session, node->attributes);
    return node;
}
} // namespace

void XmlSubtreeBuilder::readAttributes(XmlReaderSession& session, std::vector<XmlAttribute>& out)
{
    xmlTextReaderPtr r = session.reader();
    size_t count = 0;
    if (xmlTextReaderHasAttributes(r) == 1 && xmlTextReaderMoveToFirstAttribute(r) == 1) {
        do {
            if (count == out.size())
                out.emplace_back();
            out[count].name.assign(str(xmlTextReaderConstName(r)));
            out[count].value.assign(str(xmlTextReaderConstValue(r)));
            ++count;
        } while (xmlTextReaderMoveToNextAttribute(r) == 1);
        // Back from the last attribute to the element; on an attribute, the empty-element test in
        // build() would answer no even for <a/>.
        xmlTextReaderMoveToElement(r);
    }
    // Drops leftovers of an earlier, longer element: with 5 old entries and 2 attributes, two are
    // overwritten and three removed.
    out.resize(count);
}

std::unique_ptr<XmlNode> XmlSubtreeBuilder::build(XmlReaderSession& session)
{
    xmlTextReaderPtr r = session.reader();
    auto root = newElement(session, nullptr);
    if (xmlTextReaderIsEmptyElement(r) == 1)
        return root;
    XmlNode* current = root.get();
    while (session.read()) {
        const int type = xmlTextReaderNodeType(r);
        switch (type) {
        case XML_READER_TYPE_ELEMENT: {
            const bool empty = xmlTextReaderIsEmptyElement(r) == 1;
            auto child = newElement(session, current);
            XmlNode* raw = child.get();
            current->children.push_back(std::move(child));
            // <b/> produces no end-tag event, so descending into it would make the parent's end
            // tag close the wrong element.
            if (!empty)
                current = raw;
            break;
        }
        case XML_READER_TYPE_END_ELEMENT:
            // Returning before another read keeps the reader on the root's end tag.
            if (current == root.get())
                return root;
            current = current->parent;
            break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_COMMENT:
        case XML_READER_TYPE_PROCESSING_INSTRUCTION: {
            auto child = std::make_unique<XmlNode>();
            // Adjacent pieces are not merged: a TEXT event followed by a CDATA event gives two
            // sibling nodes.
            child->type = type == XML_READER_TYPE_TEXT ? XmlNode::Type::Text
                : type == XML_READER_TYPE_CDATA        ? XmlNode::Type::CData
                : type == XML_READER_TYPE_COMMENT      ? XmlNode::Type::Comment
                                                       : XmlNode::Type::ProcessingInstruction;
            if (child->type == XmlNode::Type::ProcessingInstruction)
                child->name = str(xmlTextReaderConstName(r));
            child->text = str(xmlTextReaderConstValue(r));
            child->parent = current;
            current->children.push_back(std::move(child));
            break;
        }
        default:
            break; // whitespace, entity references
        }
    }
    // Elements still open keep the children read so far; the result alone does not show that it is
    // incomplete.
    return root; // end of file inside the element: the reader has reported it
}

} // namespace vx
