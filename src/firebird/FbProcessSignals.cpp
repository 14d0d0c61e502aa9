/*
 * Saves the actions of three signals on construction and puts them back on destruction, so the
 * step to be guarded must run within the object's lifetime.
 */
#include "firebird/FbProcessSignals.h"
#ifndef _WIN32
#include <array>
#include <csignal>
#endif

namespace vx {

#ifndef _WIN32
namespace {
constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};
}

struct FbProcessSignals::Saved {
    std::array<struct sigaction, kEndingSignals.size()> actions{};
    std::array<bool, kEndingSignals.size()> valid{};
};

FbProcessSignals::FbProcessSignals()
    : saved_(new Saved)
{
    // A null new action makes sigaction only report the current one; entries that could not be
    // read are not restored.
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        saved_->valid[i] = sigaction(kEndingSignals[i], nullptr, &saved_->actions[i]) == 0;
}

FbProcessSignals::~FbProcessSignals()
{
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        if (saved_->valid[i])
            sigaction(kEndingSignals[i], &saved_->actions[i], nullptr);
    delete saved_;
}
#else
FbProcessSignals::FbProcessSignals() = default;
FbProcessSignals::~FbProcessSignals() = default;
#endif

} // namespace vx
