/*
 * Holds the out-of-line destructor of the entity interface.
 */
#include "comparison/EntitySource.h"

namespace vx {

EntitySource::~EntitySource() = default;

} // namespace vx
