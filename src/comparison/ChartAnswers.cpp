/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "comparison/ChartAnswers.h"

namespace vx {

ChartAnswers::~ChartAnswers() = default;

} // namespace vx
