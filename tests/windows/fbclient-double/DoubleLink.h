#pragma once
// TEST DOUBLE of the Firebird client (never shipped): what an attachment and
// everything made through it share: whether the connection was lost, the host
// a lost connection names, and the blobs its cursors handed out.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace fbdouble {

struct DoubleLink {
    std::mutex mutex;
    bool lost = false;
    std::string host = "localhost";
    std::uint32_t nextBlob = 1;
    std::map<std::uint32_t, std::string> blobs;

    bool isLost()
    {
        std::lock_guard<std::mutex> hold(mutex);
        return lost;
    }
    void lose()
    {
        std::lock_guard<std::mutex> hold(mutex);
        lost = true;
    }
};

using DoubleLinkPtr = std::shared_ptr<DoubleLink>;

} // namespace fbdouble
