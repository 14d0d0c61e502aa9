#include "os/ClassicThreadNumbers.h"

#include <clocale>
#include <locale.h>
#include <string>

namespace vx::os {

// The C run time of Windows has no per-thread locale object: the thread is
// switched to a locale of its own and its numeric category set, then both
// are put back.
struct ClassicThreadNumbers::Saved {
    int threadMode = 0;
    std::string numeric;
};

ClassicThreadNumbers::ClassicThreadNumbers()
{
    const int threadMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (threadMode == -1)
        return;
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::string previous = numeric ? numeric : "C";
    if (!std::setlocale(LC_NUMERIC, "C")) {
        _configthreadlocale(threadMode);
        return;
    }
    saved_ = std::make_unique<Saved>();
    saved_->threadMode = threadMode;
    saved_->numeric = std::move(previous);
}

ClassicThreadNumbers::~ClassicThreadNumbers()
{
    if (!saved_)
        return;
    std::setlocale(LC_NUMERIC, saved_->numeric.c_str());
    _configthreadlocale(saved_->threadMode);
}

} // namespace vx::os
