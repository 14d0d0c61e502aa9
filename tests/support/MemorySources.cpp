/*
 * Fills the chart, and the schemas from the already built entity's year.
 */
#include "support/MemorySources.h"

namespace vx::test {

MemorySources::MemorySources(const QString& schemaFolder)
    : chart(MemoryChart::testDatabaseRows())
    , schemas(schemaFolder, entity.year)
{}

} // namespace vx::test
