#include "os/ClassicThreadNumbers.h"

#include <clocale>
#include <cstring>
#include <locale.h>
#include <mutex>
#include <string>

namespace vx::os {

namespace {

// Keeps apart the scopes that switch the whole process (below).
std::recursive_mutex& processLocaleLock()
{
    static std::recursive_mutex lock;
    return lock;
}

bool numbersAreClassic()
{
    const lconv* conventions = std::localeconv();
    return conventions && std::strcmp(conventions->decimal_point, ".") == 0
        && (!conventions->thousands_sep || !*conventions->thousands_sep);
}

} // namespace

// A C run time with locales per thread (UCRT, msvcr80 and later): the thread
// is switched to a locale of its own and its numeric category set, then both
// are put back. The system's msvcrt.dll has none: there the process's
// numeric category is set for the scope, when it does not already write a
// plain dot, under a lock that keeps two such scopes apart.
struct ClassicThreadNumbers::Saved {
    int threadMode = -1; // -1: the process was switched
    bool switched = false;
    std::string numeric;
    std::unique_lock<std::recursive_mutex> processLock;
};

ClassicThreadNumbers::ClassicThreadNumbers()
{
    auto saved = std::make_unique<Saved>();
    saved->threadMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (saved->threadMode == -1)
        saved->processLock = std::unique_lock<std::recursive_mutex>(processLocaleLock());
    if (saved->threadMode != -1 || !numbersAreClassic()) {
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        saved->numeric = numeric ? numeric : "C";
        if (!std::setlocale(LC_NUMERIC, "C")) {
            if (saved->threadMode != -1)
                _configthreadlocale(saved->threadMode);
            return;
        }
        saved->switched = true;
    }
    saved_ = std::move(saved);
}

ClassicThreadNumbers::~ClassicThreadNumbers()
{
    if (!saved_)
        return;
    if (saved_->switched)
        std::setlocale(LC_NUMERIC, saved_->numeric.c_str());
    if (saved_->threadMode != -1)
        _configthreadlocale(saved_->threadMode);
}

} // namespace vx::os
