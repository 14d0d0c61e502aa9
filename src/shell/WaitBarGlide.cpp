/*
 * Moves the shown share toward the told one; -1 in both means nothing told yet.
 */
#include "shell/WaitBarGlide.h"
#include <algorithm>

namespace vx {

// Rounds up, so a step covers at least a pixel: 300 pixels give 4 per mille.
WaitBarGlide::WaitBarGlide(int pixels)
    : onePixel_((1000 + std::max(pixels, 1) - 1) / std::max(pixels, 1))
{}

void WaitBarGlide::told(int perMille)
{
    told_ = std::clamp(perMille, 0, 1000);
    if (shown_ < 0 || told_ < shown_)
        shown_ = told_;
}

bool WaitBarGlide::look()
{
    const int left = told_ - shown_;
    if (left <= 0)
        return false;
    // With 3 left and onePixel_ 4, min stops at told_.
    shown_ = std::min(told_, shown_ + std::max(left / 2, onePixel_));
    return true;
}

void WaitBarGlide::reset()
{
    told_ = -1;
    shown_ = -1;
}

} // namespace vx
