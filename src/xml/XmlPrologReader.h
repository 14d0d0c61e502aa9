#pragma once
// Reads a file only as far as the start tag of its document element, with a
// push parser that stops there: the document type's system identifier, the
// root's qualified name and its schema-location attributes. Errors further in
// the file are not seen here.
#include <string>

namespace vx {

struct XmlProlog {
    std::string rootName;      // qualified name as written
    std::string rootNamespace; // the namespace the parser puts the document element in ("" for none)
    bool hasDoctypeSystemId = false;
    std::string doctypeSystemId;
    bool hasSchemaLocation = false;
    std::string schemaLocation; // xsi:schemaLocation, whole value
    bool hasNoNamespaceSchemaLocation = false;
    std::string noNamespaceSchemaLocation;
};

class XmlPrologReader {
public:
    // Raises an AppError in Portuguese for a missing or special file, or for a
    // file that is not well-formed before the document element has started.
    static XmlProlog read(const std::string& path);
};

} // namespace vx
