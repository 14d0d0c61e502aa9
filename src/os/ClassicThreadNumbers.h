#pragma once
// While an instance lives, the C library's functions on the thread that made
// it read and write numbers as in the "C" locale (a dot before the decimals,
// no digit grouping), whatever the process's locale. Other threads keep
// theirs, except under the system's msvcrt.dll on Windows, which has no
// locale per thread: there the process's numbers are switched for the scope
// (when they are not already the C library's own), one scope at a time.
// core/ClassicNumericScope is the program's way to ask for it.
#include <memory>

namespace vx::os {

class ClassicThreadNumbers {
public:
    ClassicThreadNumbers();
    ~ClassicThreadNumbers();
    ClassicThreadNumbers(const ClassicThreadNumbers&) = delete;
    ClassicThreadNumbers& operator=(const ClassicThreadNumbers&) = delete;

    // False when the thread's locale could not be changed (nothing changed then).
    bool active() const { return saved_ != nullptr; }

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

} // namespace vx::os
