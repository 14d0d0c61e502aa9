#pragma once
// The visitor that a read-ahead runs on its own thread: it answers which
// elements are records with the reading's own test, and packs every event
// into chunks (XmlEventChunk) handed to `sink` once a piece of the file has
// been parsed. When `sink` answers false the reading is no longer wanted and
// the walk is asked to stop.
#include "xml/XmlDocument.h"
#include "xml/XmlEventChunk.h"
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vx {

class XmlEventRecorder : public XmlWalkVisitor {
public:
    using SubtreeTest = XmlDocument::SubtreeTest;
    using Sink = std::function<bool(XmlEventChunk&&)>;

    XmlEventRecorder(SubtreeTest test, Sink sink);

    bool wantsSubtree(std::string_view name, std::string_view parentName, int depth) override;
    Action subtree(const XmlNode& node) override;
    bool walksSubtrees() const override { return false; }
    Action element(const XmlElementEvent& e) override;

    // The walk's progress: closes the current chunk and hands it over.
    void progress(long long done, long long total);
    // Hands over the last chunk, with the walk's failure when it had one.
    void finish(std::exception_ptr failure);

private:
    void number(unsigned long long n);
    void text(std::string_view s);
    void name(std::string_view s);
    void node(const XmlNode& n);
    void attributes(const std::vector<XmlAttribute>& list);
    void handOver(bool last, std::exception_ptr failure);

    SubtreeTest test_;
    Sink sink_;
    XmlEventChunk chunk_;
    // Bytes of chunk_ that hold whole events: an event cut short by a failure
    // (memory running out half way) is not handed over.
    size_t whole_ = 0;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, unsigned, NameHash, std::equal_to<>> names_;
    std::string subtreeParent_;
    int subtreeDepth_ = 0;
    bool wanted_ = true;
};

} // namespace vx
