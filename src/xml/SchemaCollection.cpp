/*
 * Compiles an XSD file with libxml2 and keeps the result for validators to borrow. add() checks
 * the file, parses it under the entity and error scopes, compares its target namespace with the
 * one asked for, and only then swaps it in, so a failure in these steps raises an error and leaves
 * the schema held before in place. The pointer from schema() belongs to the collection and ends
 * with it or with the next successful add().
 */
#include "xml/SchemaCollection.h"
#include "core/Errors.h"
#include "xml/LibxmlErrorScope.h"
#include "xml/SafeEntityLoader.h"
#include "xml/XmlFileErrors.h"
#include <libxml/xmlschemas.h>
#include <libxml/schemasInternals.h>

namespace vx {

namespace {
struct ParseErrors {
    std::string first;
    static void capture(void* self, xmlErrorPtr error)
    {
        auto* p = static_cast<ParseErrors*>(self);
        // Warnings are ignored and only the first error is kept, so the message shows where the
        // trouble began and not what followed from it.
        if (!error || error->level < XML_ERR_ERROR || !p->first.empty())
            return;
        std::string m = XmlFileErrors::trimmedReason(error->message);
        if (error->file)
            m += std::string(" (") + error->file + ", linha " + std::to_string(error->line) + ")";
        p->first = m;
    }
};
} // namespace

struct SchemaCollection::Impl {
    xmlSchemaPtr schema = nullptr;
    std::string location;
    std::string namespaceUri;
    ~Impl()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

SchemaCollection::SchemaCollection()
    : d(std::make_unique<Impl>())
{}
SchemaCollection::~SchemaCollection() = default;

void SchemaCollection::add(const std::string& namespaceUri, const std::string& location)
{
    SafeEntityLoader::install();
    XmlFileErrors::requireRegularFile(location, "Arquivo de esquema XSD");

    ParseErrors errors;
    xmlSchemaPtr schema = nullptr;
    {
        // Imported and included files are opened while the schema is parsed, so this scope has to
        // cover xmlSchemaParse().
        SafeEntityLoader::Scope guard(SafeEntityLoader::Mode::LocalSchemaFiles);
        LibxmlErrorScope parserErrors(&errors, &ParseErrors::capture, "ler o esquema XSD");
        xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(location.c_str());
        if (!ctxt)
            throw AppError("Não foi possível ler o esquema XSD: " + location);
        xmlSchemaSetParserStructuredErrors(ctxt, &ParseErrors::capture, &errors);
        schema = xmlSchemaParse(ctxt);
        // The compiled schema does not depend on its parser context, which is freed whether or not
        // parsing succeeded.
        xmlSchemaFreeParserCtxt(ctxt);
    }
    if (!schema)
        throw AppError("Não foi possível ler o esquema XSD " + location
                       + (errors.first.empty() ? std::string() : ":\r" + errors.first));

    // A schema without a targetNamespace counts as "", which matches a file without a namespace.
    const std::string target = schema->targetNamespace ? reinterpret_cast<const char*>(schema->targetNamespace) : "";
    if (target != namespaceUri) {
        xmlSchemaFree(schema);
        throw AppError("O esquema XSD " + location + " é do namespace \"" + target
                       + "\", diferente do namespace do arquivo XML (\"" + namespaceUri + "\").");
    }
    if (d->schema)
        xmlSchemaFree(d->schema);
    d->schema = schema;
    d->location = location;
    d->namespaceUri = namespaceUri;
}

bool SchemaCollection::empty() const
{
    return d->schema == nullptr;
}
int SchemaCollection::count() const
{
    return d->schema ? 1 : 0;
}
_xmlSchema* SchemaCollection::schema() const
{
    return d->schema;
}
const std::string& SchemaCollection::location() const
{
    return d->location;
}
const std::string& SchemaCollection::namespaceUri() const
{
    return d->namespaceUri;
}

} // namespace vx
