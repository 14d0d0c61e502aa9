#include "comparison/FileCheckAhead.h"
#include "xml/SafeEntityLoader.h"
#include "xml/SchemaCollection.h"
#include <libxml/xmlschemastypes.h>
#include <utility>

namespace vx {

FileCheckAhead::FileCheckAhead(std::string path, std::string namespaceUri, std::string schemaFile,
                               std::unique_ptr<ReadAlong> reading)
    : path_(std::move(path))
    , namespaceUri_(std::move(namespaceUri))
    , schemaFile_(std::move(schemaFile))
    , reading_(std::move(reading))
{
    // libxml2 makes its built-in schema types once, on first use, without a
    // lock: made here, before a second thread can parse a schema; so is the
    // entity loader put in place.
    SafeEntityLoader::install();
    xmlSchemaInitTypes();
    task_ = std::make_unique<BackgroundTask>("validar o arquivo XML", [this] { run(); });
}

FileCheckAhead::~FileCheckAhead()
{
    stop_.store(true, std::memory_order_relaxed);
    task_.reset();
}

void FileCheckAhead::run()
{
    std::unique_ptr<SchemaCollection> schemas;
    if (!schemaFile_.empty()) {
        schemas = std::make_unique<SchemaCollection>();
        schemas->add(namespaceUri_, schemaFile_);
    }
    ValidatingReader reader(schemas.get());
    reader.stopWhen(&stop_);
    reader.readWith(reading_.get());
    result_ = reader.validate(path_);
    reading_->finish(reader.readingFailure());
}

std::optional<XmlValidationResult> FileCheckAhead::take()
{
    if (!task_->started() || task_->wait())
        return std::nullopt;
    return std::move(result_);
}

} // namespace vx
