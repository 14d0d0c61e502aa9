#include "os/SharedLibrary.h"

#include <utility>

namespace vx::os {

// What every system shares: ownership of the handle moves, and the last owner
// unloads it.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
    , missing_(other.missing_)
    , file_(std::move(other.file_))
    , error_(std::move(other.error_))
{}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            unload(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        missing_ = other.missing_;
        file_ = std::move(other.file_);
        error_ = std::move(other.error_);
    }
    return *this;
}

SharedLibrary::~SharedLibrary()
{
    if (handle_)
        unload(handle_);
}

} // namespace vx::os
