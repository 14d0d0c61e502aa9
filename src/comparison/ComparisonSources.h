#pragma once
// What a comparison window reads besides its files: the entity, the chart of
// accounts and the schemas' place. Whoever builds the window owns them, and
// they outlive it. A source left null stops, with its message, the step that
// needs it.
namespace vx {

class ChartSource;
class EntitySource;
class SchemaSource;

struct ComparisonSources {
    EntitySource* entity = nullptr;
    ChartSource* chart = nullptr;
    SchemaSource* schemas = nullptr;
};

} // namespace vx
