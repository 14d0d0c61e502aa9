// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleBlob.h"
#include "DoubleErrors.h"
#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace fbdouble {

DoubleBlob::DoubleBlob(DoubleLinkPtr link, std::string bytes)
    : link_(std::move(link))
    , bytes_(std::move(bytes))
{}

void DoubleBlob::addRef()
{
    ++refs_;
}

int DoubleBlob::release()
{
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

void DoubleBlob::getInfo(CheckStatusWrapper* status, unsigned, const unsigned char*, unsigned, unsigned char*)
{
    reportNotProvided(status, "IBlob::getInfo");
}

int DoubleBlob::getSegment(CheckStatusWrapper* status, unsigned bufferLength, void* buffer, unsigned* segmentLength)
{
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return IStatus::RESULT_ERROR;
    }
    if (read_ >= bytes_.size()) {
        if (segmentLength)
            *segmentLength = 0;
        return IStatus::RESULT_NO_DATA;
    }
    const size_t n = std::min<size_t>(bufferLength, bytes_.size() - read_);
    std::memcpy(buffer, bytes_.data() + read_, n);
    read_ += n;
    if (segmentLength)
        *segmentLength = unsigned(n);
    return IStatus::RESULT_OK;
}

void DoubleBlob::putSegment(CheckStatusWrapper* status, unsigned, const void*)
{
    reportNotProvided(status, "IBlob::putSegment (the program only reads)");
}

void DoubleBlob::cancel(CheckStatusWrapper*)
{
    release();
}

void DoubleBlob::close(CheckStatusWrapper* status)
{
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return;
    }
    release();
}

int DoubleBlob::seek(CheckStatusWrapper* status, int, int)
{
    reportNotProvided(status, "IBlob::seek");
    return 0;
}

} // namespace fbdouble
