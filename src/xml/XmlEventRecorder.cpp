/*
 * Turns the callbacks of an XML walk into packed bytes, gathered one chunk at a time. Each event
 * writes its kind and fields, then moves whole_ to the end of the bytes to mark itself complete.
 * progress() and finish() cut the chunk at that mark and move it into the sink, whose answer is
 * kept in wanted_ and returned to the walk as Continue or Stop. The name table outlives the
 * chunks, so they must be read in the order they were handed over.
 */
#include "xml/XmlEventRecorder.h"

namespace vx {

XmlEventRecorder::XmlEventRecorder(SubtreeTest test, Sink sink)
    : test_(std::move(test))
    , sink_(std::move(sink))
{
    // The reading side starts its table with the same empty entry, so both count new names from 1.
    names_.emplace(std::string(), 0u); // number 0 is the empty name
}

bool XmlEventRecorder::wantsSubtree(std::string_view name, std::string_view parentName, int depth)
{
    if (!test_(name, parentName, depth))
        return false;
    // The walk builds this element's subtree next and hands it to subtree().
    subtreeParent_.assign(parentName);
    // subtree() receives the node alone, so the parent's name and the depth wait here for it.
    subtreeDepth_ = depth;
    return true;
}

XmlWalkVisitor::Action XmlEventRecorder::subtree(const XmlNode& n)
{
    chunk_.bytes.push_back('S');
    name(subtreeParent_);
    number(static_cast<unsigned long long>(subtreeDepth_));
    node(n);
    // Moved only after the whole node is packed: if node() throws half way, the mark still stands
    // before the 'S'.
    whole_ = chunk_.bytes.size();
    return wanted_ ? Action::Continue : Action::Stop;
}

XmlWalkVisitor::Action XmlEventRecorder::element(const XmlElementEvent& e)
{
    chunk_.bytes.push_back('E');
    name(e.name);
    name(e.parentName);
    number(static_cast<unsigned long long>(e.depth));
    chunk_.bytes.push_back(e.isTextElement ? 1 : 0);
    if (e.isTextElement)
        text(e.text);
    // An event without a list is packed with a count of 0, since the reader expects a count in
    // every element.
    static const std::vector<XmlAttribute> none;
    attributes(e.attributes ? *e.attributes : none);
    whole_ = chunk_.bytes.size();
    return wanted_ ? Action::Continue : Action::Stop;
}

void XmlEventRecorder::progress(long long done, long long total)
{
    chunk_.bytes.push_back('P');
    number(static_cast<unsigned long long>(done));
    number(static_cast<unsigned long long>(total));
    whole_ = chunk_.bytes.size();
    handOver(false, nullptr);
}

void XmlEventRecorder::finish(std::exception_ptr failure)
{
    handOver(true, std::move(failure));
}

void XmlEventRecorder::handOver(bool last, std::exception_ptr failure)
{
    // Once the sink has refused a chunk it is not called again, not even for the last chunk or a
    // failure.
    if (!wanted_)
        return;
    chunk_.bytes.resize(whole_); // smaller or the same: allocates nothing
    chunk_.last = last;
    chunk_.failure = std::move(failure);
    wanted_ = sink_(std::move(chunk_));
    // Starts with empty newNames, as the next chunk may list only names first met in it; names_
    // keeps the numbers already given.
    chunk_ = XmlEventChunk();
    whole_ = 0;
}

void XmlEventRecorder::number(unsigned long long n)
{
    // Lowest seven bits first, the high bit set while more follow: 300 becomes 0xAC 0x02. Testing
    // at the end lets 0 take one byte.
    do {
        unsigned char byte = n & 0x7F;
        n >>= 7;
        if (n)
            byte |= 0x80;
        chunk_.bytes.push_back(static_cast<char>(byte));
    } while (n);
}

void XmlEventRecorder::text(std::string_view s)
{
    number(s.size());
    chunk_.bytes.append(s);
}

void XmlEventRecorder::name(std::string_view s)
{
    auto it = names_.find(s);
    if (it == names_.end()) {
        // The number is the table's size before the insertion; the reader arrives at the same one
        // by appending newNames in order.
        const unsigned id = static_cast<unsigned>(names_.size());
        it = names_.emplace(std::string(s), id).first;
        chunk_.newNames.emplace_back(s);
    }
    number(it->second);
}

void XmlEventRecorder::attributes(const std::vector<XmlAttribute>& list)
{
    number(list.size());
    for (const XmlAttribute& a : list) {
        name(a.name);
        text(a.value);
    }
}

void XmlEventRecorder::node(const XmlNode& n)
{
    chunk_.bytes.push_back(static_cast<char>(n.type));
    switch (n.type) {
    case XmlNode::Type::Element:
        name(n.name);
        attributes(n.attributes);
        number(n.children.size());
        for (const auto& child : n.children)
            node(*child);
        break;
    case XmlNode::Type::ProcessingInstruction:
        name(n.name);
        text(n.text);
        break;
    default: text(n.text); break;
    }
}

} // namespace vx
