/*
 * Defines the destructor through which a schema source is deleted polymorphically.
 */
#include "comparison/SchemaSource.h"

namespace vx {

SchemaSource::~SchemaSource() = default;

} // namespace vx
