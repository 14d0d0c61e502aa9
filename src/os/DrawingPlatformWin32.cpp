/*
 * Returns a string literal, so callers may keep the pointer and must not free it.
 */
#include "os/DrawingPlatform.h"

namespace vx::os {

const char* drawingPlatform()
{
    return "windows";
}

} // namespace vx::os
