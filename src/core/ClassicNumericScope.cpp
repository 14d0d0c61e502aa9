#include "core/ClassicNumericScope.h"
#include "core/Errors.h"
#include <clocale>
#include <locale.h>
#include <string>

namespace vx {

namespace {
[[noreturn]] void cannotChange()
{
    throw AppError("Não foi possível ajustar a forma de escrever números (separador decimal) para gravar o arquivo.");
}
} // namespace

#ifdef _WIN32

// The C runtime of Windows has no per-thread locale object: the thread is
// switched to a locale of its own and its numeric category set, then both
// are put back.
struct ClassicNumericScope::Saved {
    int threadMode = 0;
    std::string numeric;
};

ClassicNumericScope::ClassicNumericScope()
    : saved_(std::make_unique<Saved>())
{
    saved_->threadMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (saved_->threadMode == -1)
        cannotChange();
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    saved_->numeric = numeric ? numeric : "C";
    if (!std::setlocale(LC_NUMERIC, "C")) {
        _configthreadlocale(saved_->threadMode);
        cannotChange();
    }
}

ClassicNumericScope::~ClassicNumericScope()
{
    std::setlocale(LC_NUMERIC, saved_->numeric.c_str());
    _configthreadlocale(saved_->threadMode);
}

#else

// A locale object like the thread's, with the numbers of "C", used by this
// thread alone until the scope ends.
struct ClassicNumericScope::Saved {
    locale_t classic = locale_t(0);
    locale_t previous = locale_t(0);
};

ClassicNumericScope::ClassicNumericScope()
    : saved_(std::make_unique<Saved>())
{
    const locale_t current = uselocale(locale_t(0));
    const locale_t base = duplocale(current);
    if (base == locale_t(0))
        cannotChange();
    saved_->classic = newlocale(LC_NUMERIC_MASK, "C", base);
    if (saved_->classic == locale_t(0)) {
        freelocale(base);
        cannotChange();
    }
    saved_->previous = uselocale(saved_->classic);
}

ClassicNumericScope::~ClassicNumericScope()
{
    uselocale(saved_->previous);
    freelocale(saved_->classic);
}

#endif

} // namespace vx
