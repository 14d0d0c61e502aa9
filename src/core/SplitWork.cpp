/*
 * Shares a range between the calling thread and one helper, and returns where the second half
 * begins, or `end` when the range was not split.
 */
#include "core/SplitWork.h"
#include "core/BackgroundTask.h"
#include <exception>
#include <thread>

namespace vx {

std::size_t SplitWork::inTwo(std::size_t begin, std::size_t end, const std::string& task,
                             const std::function<void(std::size_t from, std::size_t to)>& part)
{
    if (end <= begin)
        return end;
    if (end - begin < kMinimumItems || std::thread::hardware_concurrency() < 2) {
        part(begin, end);
        return end;
    }
    // An odd count gives the helper the extra item: 11 items become 5 and 6.
    const std::size_t mid = begin + (end - begin) / 2;
    std::exception_ptr failure;
    {
        BackgroundTask second(task, [&] { part(mid, end); });
        // No item has been handled yet, so the whole range is done here.
        if (!second.started()) {
            part(begin, end);
            return end;
        }
        try {
            part(begin, mid);
        } catch (...) {
            failure = std::current_exception();
        }
        // Whatever the first half did, the second is waited for before its
        // data can go.
        const std::exception_ptr secondFailure = second.wait();
        // When both halves fail, the first half's error is the one raised.
        if (!failure)
            failure = secondFailure;
    }
    if (failure)
        std::rethrow_exception(failure);
    return mid;
}

} // namespace vx
