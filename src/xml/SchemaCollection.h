#pragma once
// A collection of XML schemas (XSD) for validation, read with libxml2. Each
// add() reads and compiles one schema file (with the files it imports or
// includes, resolved relative to it) for a target namespace. A document is
// validated against the schema added last.
#include <memory>
#include <string>

struct _xmlSchema;

namespace vx {

class SchemaCollection {
public:
    SchemaCollection();
    ~SchemaCollection();
    SchemaCollection(const SchemaCollection&) = delete;
    SchemaCollection& operator=(const SchemaCollection&) = delete;

    // Reads the schema at `location` for `namespaceUri` ("" = no namespace).
    // Raises an AppError in Portuguese when the file is missing or not a regular
    // file, cannot be read or compiled, or declares another target namespace.
    void add(const std::string& namespaceUri, const std::string& location);

    bool empty() const;
    int count() const;          // 0 or 1: a later add() replaces the schema held
    _xmlSchema* schema() const; // null when empty
    // Where the schema held was read from, and for which namespace ("" when empty).
    const std::string& location() const;
    const std::string& namespaceUri() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vx
