/*
 * Decodes packed chunks and calls the visitor with their events. play() adds the chunk's new names
 * to a table kept from chunk to chunk, then moves at_ towards end_; number(), text() and name()
 * all advance that shared cursor, so the order of the calls is the format itself. Chunks must be
 * played in recorded order, each once, or the name numbers no longer match. Data that ends early
 * or names an unknown kind raises an AppError.
 */
#include "xml/XmlEventReplay.h"
#include "core/Errors.h"
#include "xml/XmlStreamWalk.h"

namespace vx {

XmlEventReplay::XmlEventReplay(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress)
    : visitor_(visitor)
    , progress_(progress)
{}

bool XmlEventReplay::play(const XmlEventChunk& chunk)
{
    // Done before any event is decoded, because this chunk's events may already use these names.
    names_.insert(names_.end(), chunk.newNames.begin(), chunk.newNames.end());
    at_ = chunk.bytes.data();
    end_ = at_ + chunk.bytes.size();
    while (at_ < end_) {
        const char kind = *at_++;
        if (kind == 'E') {
            if (!element())
                return false;
        } else if (kind == 'S') {
            if (!subtree())
                return false;
        } else if (kind == 'P') {
            const auto done = static_cast<long long>(number());
            const auto total = static_cast<long long>(number());
            if (progress_)
                progress_(done, total);
        } else {
            throw AppError("Falha interna ao ler o arquivo XML adiantado (evento desconhecido).");
        }
    }
    return true;
}

unsigned long long XmlEventReplay::number()
{
    unsigned long long n = 0;
    int shift = 0;
    while (at_ < end_) {
        const auto byte = static_cast<unsigned char>(*at_++);
        // The first byte holds the lowest bits: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        n |= static_cast<unsigned long long>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return n;
        shift += 7;
    }
    throw AppError("Falha interna ao ler o arquivo XML adiantado (dados incompletos).");
}

std::string_view XmlEventReplay::text()
{
    const size_t n = static_cast<size_t>(number());
    // Compared with the bytes left, because at_ + n could pass the buffer or wrap when n is large.
    if (n > static_cast<size_t>(end_ - at_))
        throw AppError("Falha interna ao ler o arquivo XML adiantado (texto incompleto).");
    // A view into the chunk, not a copy: it holds only while the chunk's bytes stay in place.
    const std::string_view s(at_, n);
    at_ += n;
    return s;
}

const std::string& XmlEventReplay::name()
{
    const size_t id = static_cast<size_t>(number());
    if (id >= names_.size())
        throw AppError("Falha interna ao ler o arquivo XML adiantado (nome desconhecido).");
    // The reference stays valid for the rest of the chunk, since names_ grows only at the start of
    // play(); subtree() relies on this for the parent's name.
    return names_[id];
}

void XmlEventReplay::attributes(std::vector<XmlAttribute>& out)
{
    const size_t count = static_cast<size_t>(number());
    // Entries left from an earlier element are kept and overwritten below, so their strings'
    // memory can be used again.
    out.resize(count);
    for (XmlAttribute& a : out) {
        a.name = name();
        a.value.assign(text());
    }
}

bool XmlEventReplay::element()
{
    XmlElementEvent e;
    e.name = name();
    e.parentName = name();
    e.depth = static_cast<int>(number());
    if (at_ >= end_)
        throw AppError("Falha interna ao ler o arquivo XML adiantado (elemento incompleto).");
    e.isTextElement = *at_++ != 0;
    if (e.isTextElement)
        e.text = text();
    attributes(attributes_);
    // Points at a list that the next streamed element refills, so it is good only during the call
    // below.
    e.attributes = &attributes_;
    return visitor_.element(e) != XmlWalkVisitor::Action::Stop;
}

bool XmlEventReplay::subtree()
{
    const std::string& parent = name();
    const int depth = static_cast<int>(number());
    std::unique_ptr<XmlNode> record = node(nullptr);
    // The visitor gets the whole record first; the walk through its elements runs only if that
    // call did not answer Stop.
    const bool go_on = visitor_.subtree(*record) != XmlWalkVisitor::Action::Stop
        && XmlStreamWalk::walkMemory(visitor_, *record, parent, depth);
    // The tree goes back to the pool even after a stop, which is why the answer is held in go_on
    // until then.
    pool_.give(std::move(record));
    return go_on;
}

std::unique_ptr<XmlNode> XmlEventReplay::node(XmlNode* parent)
{
    if (at_ >= end_)
        throw AppError("Falha interna ao ler o arquivo XML adiantado (nó incompleto).");
    const auto type = static_cast<XmlNode::Type>(*at_++);
    std::unique_ptr<XmlNode> n = pool_.take(type, parent);
    switch (type) {
    case XmlNode::Type::Element: {
        n->name = name();
        attributes(n->attributes);
        const size_t children = static_cast<size_t>(number());
        n->children.reserve(children);
        // Children follow with no end mark: the count alone says where the element ends. Each call
        // goes one nesting level deeper and passes this node as the parent.
        for (size_t i = 0; i < children; ++i)
            n->children.push_back(node(n.get()));
        break;
    }
    case XmlNode::Type::ProcessingInstruction:
        n->name = name();
        n->text.assign(text());
        break;
    case XmlNode::Type::Text:
    case XmlNode::Type::CData:
    case XmlNode::Type::Comment: n->text.assign(text()); break;
    default: throw AppError("Falha interna ao ler o arquivo XML adiantado (tipo de nó desconhecido).");
    }
    return n;
}

} // namespace vx
