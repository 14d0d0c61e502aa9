/*
 * Returns a string literal: it lives for the whole run and callers must not free it.
 */
#include "os/DrawingPlatform.h"

namespace vx::os {

const char* drawingPlatform()
{
    return "offscreen";
}

} // namespace vx::os
