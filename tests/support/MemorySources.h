#pragma once
// What a comparison window reads besides its files, held in memory: the
// engine's tests build their windows with these instead of a data module.
#include "comparison/ComparisonSources.h"
#include "support/MemoryChart.h"
#include "support/MemoryEntity.h"
#include "support/MemorySchemas.h"

namespace vx::test {

class MemorySources {
public:
    // The test database's entity and chart, the schemas of `schemaFolder`
    // for the entity's year.
    explicit MemorySources(const QString& schemaFolder);

    ComparisonSources sources() { return ComparisonSources{&entity, &chart, &schemas}; }

    MemoryEntity entity;
    MemoryChart chart;
    MemorySchemas schemas;
};

} // namespace vx::test
