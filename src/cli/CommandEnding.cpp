/*
 * Holds back a request to end while the count of live OutputBeingWritten objects is above zero;
 * one mutex keeps that count and the waiting request in step.
 */
#include "cli/CommandEnding.h"
#include "os/EndingRequests.h"
#include <mutex>
#include <optional>

namespace vx {

namespace {

std::mutex g_mutex;
int g_writing = 0;
std::optional<os::EndingRequest> g_pending;

} // namespace

void CommandEnding::start()
{
    os::EndingRequests::start([](const os::EndingRequest& request) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_writing == 0 || g_pending)
            os::EndingRequests::endAtOnce(request);
        g_pending = request;
    });
}

CommandEnding::OutputBeingWritten::OutputBeingWritten()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_writing;
}

CommandEnding::OutputBeingWritten::~OutputBeingWritten()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // With two objects alive, the first destructor lowers the count to 1 and the request keeps
    // waiting; the second reaches 0 and ends the program.
    if (--g_writing == 0 && g_pending)
        os::EndingRequests::endAtOnce(*g_pending);
}

} // namespace vx
