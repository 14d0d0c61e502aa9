#pragma once
// While an instance lives, the C library functions of the thread that made it
// read and write numbers as in the "C" locale (a dot before the decimals, no
// digit grouping), whatever the process locale says. For libraries that
// format numbers with printf into files whose format wants a dot (the XLSX
// writer), under a Portuguese locale that would write a comma. Only the
// calling thread is affected; other threads keep their locale.
#include "os/ClassicThreadNumbers.h"

namespace vx {

class ClassicNumericScope {
public:
    // Raises AppError when the thread's locale cannot be changed.
    ClassicNumericScope();
    ClassicNumericScope(const ClassicNumericScope&) = delete;
    ClassicNumericScope& operator=(const ClassicNumericScope&) = delete;

private:
    os::ClassicThreadNumbers numbers_;
};

} // namespace vx
