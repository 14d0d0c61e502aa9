#include "os/ClassicThreadNumbers.h"

#include <clocale>
#include <locale.h>

namespace vx::os {

// A locale object like the thread's, with the numbers of "C", used by this
// thread alone until the scope ends.
struct ClassicThreadNumbers::Saved {
    locale_t classic = locale_t(0);
    locale_t previous = locale_t(0);
};

ClassicThreadNumbers::ClassicThreadNumbers()
{
    const locale_t current = uselocale(locale_t(0));
    const locale_t base = duplocale(current);
    if (base == locale_t(0))
        return;
    const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", base);
    if (classic == locale_t(0)) {
        freelocale(base);
        return;
    }
    saved_ = std::make_unique<Saved>();
    saved_->classic = classic;
    saved_->previous = uselocale(classic);
}

ClassicThreadNumbers::~ClassicThreadNumbers()
{
    if (!saved_)
        return;
    uselocale(saved_->previous);
    freelocale(saved_->classic);
}

} // namespace vx::os
