#include "comparison/ChartSource.h"

namespace vx {

ChartSource::~ChartSource() = default;

} // namespace vx
