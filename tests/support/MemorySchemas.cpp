/*
 * Fills the base names for one year and hands them out with the folder.
 */
#include "support/MemorySchemas.h"
#include "validation/BaseNames.h"

namespace vx::test {

MemorySchemas::MemorySchemas(const QString& folder, const QString& year)
    : folder(folder)
{
    fillBaseNames(names, year);
}

SchemaPlace MemorySchemas::place() const
{
    SchemaPlace place;
    // The lambdas hold copies, so a SchemaPlace may outlive this object.
    place.folder = [folder = folder] { return folder; };
    place.folderWithoutAsking = [folder = folder]() -> std::optional<QString> { return folder; };
    place.names = names;
    return place;
}

} // namespace vx::test
