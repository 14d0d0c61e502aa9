#pragma once
// A status object for one call sequence into the client library; errors
// surface as Firebird::FbException (caught and turned into ConnectionError
// at the edge of this layer). Internal to the Firebird layer.
#include "firebird/FbClient.h"
#include <firebird/Interface.h>

namespace vx {

class FbStatus {
public:
    // One status object per thread, cleared for each use: a lookup makes
    // several calls, and a fresh object for each costs more than the call.
    // An error is copied into the exception it raises, so reuse is safe.
    FbStatus()
        : status_(threadStatus())
        , wrapper_(status_)
    {
        status_->init();
    }
    ~FbStatus() = default;
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    // Made at the thread's first call and kept for the thread's life, never
    // disposed: a thread's own object with a destructor is destroyed, on
    // Windows, after the memory holding it has been given back (see
    // scripts/check-thread-locals.py).
    static Firebird::IStatus* threadStatus()
    {
        thread_local Firebird::IStatus* status = nullptr;
        if (!status)
            status = FbClient::master()->getStatus();
        return status;
    }

    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

} // namespace vx
