#pragma once
// Work over a long range of items that splits into two independent halves:
// the second half runs on a thread of its own (BackgroundTask) while the
// calling thread does the first, so that a second processor shortens long
// loops of the comparison (sorting, looking rows up). Short ranges, or no
// thread to be had, run whole on the calling thread. Both halves must touch
// only what is theirs, or what neither changes.
#include <cstddef>
#include <functional>
#include <string>

namespace vx {

class SplitWork {
public:
    // Below this many items a thread costs more than it saves.
    static constexpr std::size_t kMinimumItems = std::size_t(1) << 15;

    // Runs part(from, to) over [begin, mid) and [mid, end), or once over the
    // whole range (not at all when it is empty); returns mid (end when the
    // range was not split). What the
    // second half raises is raised here once both are done; `task` names the
    // work after "Memória insuficiente para " should memory run out there.
    static std::size_t inTwo(std::size_t begin, std::size_t end, const std::string& task,
                             const std::function<void(std::size_t from, std::size_t to)>& part);
};

} // namespace vx
