#pragma once
// A status object for one call sequence into the client library; errors
// surface as Firebird::FbException (caught and turned into ConnectionError
// at the edge of this layer). Internal to the Firebird layer.
#include "firebird/FbClient.h"
#include <firebird/Interface.h>

namespace vx {

class FbStatus {
public:
    FbStatus() : status_(FbClient::master()->getStatus()), wrapper_(status_) {}
    ~FbStatus() { status_->dispose(); }
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

} // namespace vx
