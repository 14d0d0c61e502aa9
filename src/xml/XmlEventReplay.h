#pragma once
// The reading side of a read-ahead: unpacks the chunks that XmlEventRecorder
// made, in order, and hands their events to the reading's visitor exactly as
// XmlDocument::walk would have: element() for the streamed elements,
// subtree() and then element() for each element of a record, and the
// progress of the file.
#include "xml/XmlDocument.h"
#include "xml/XmlEventChunk.h"
#include "xml/XmlNodePool.h"
#include <functional>
#include <string>
#include <vector>

namespace vx {

class XmlEventReplay {
public:
    XmlEventReplay(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress);

    // The chunk's events; false when the visitor asked to stop.
    bool play(const XmlEventChunk& chunk);

private:
    unsigned long long number();
    std::string_view text();
    const std::string& name();
    void attributes(std::vector<XmlAttribute>& out);
    std::unique_ptr<XmlNode> node(XmlNode* parent);
    bool element();
    bool subtree();

    XmlWalkVisitor& visitor_;
    const std::function<void(long long, long long)>& progress_;
    std::vector<std::string> names_{std::string()};
    XmlNodePool pool_;
    std::vector<XmlAttribute> attributes_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

} // namespace vx
