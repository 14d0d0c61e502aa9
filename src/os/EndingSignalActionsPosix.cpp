/*
 * The constructor reads the action of each ending signal without changing it, and the destructor
 * writes it back. The object must therefore be made before the library's step and outlive it.
 */
#include "os/EndingSignalActions.h"

#include <array>
#include <csignal>

namespace vx::os {

namespace {
constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};
}

struct EndingSignalActions::Saved {
    std::array<struct sigaction, kEndingSignals.size()> actions{};
    // False where the action could not be read: the destructor then leaves that signal alone
    // rather than installing a zeroed action.
    std::array<bool, kEndingSignals.size()> valid{};
};

EndingSignalActions::EndingSignalActions()
    : saved_(std::make_unique<Saved>())
{
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        saved_->valid[i] = sigaction(kEndingSignals[i], nullptr, &saved_->actions[i]) == 0;
}

EndingSignalActions::~EndingSignalActions()
{
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        if (saved_->valid[i])
            sigaction(kEndingSignals[i], &saved_->actions[i], nullptr);
}

} // namespace vx::os
