#pragma once
// A schemas' place for the engine's tests: a folder known without asking
// and the base names of a working year, as the data module sets them.
#include "comparison/SchemaSource.h"

namespace vx::test {

class MemorySchemas : public SchemaSource {
public:
    MemorySchemas(const QString& folder, const QString& year);

    SchemaPlace place() const override;

    QString folder;
    XsdBaseNames names;
};

} // namespace vx::test
