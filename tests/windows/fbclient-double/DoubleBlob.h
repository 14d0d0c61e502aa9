#pragma once
// TEST DOUBLE of the Firebird client (never shipped): a blob opened for
// reading, handed out in segments.
#include "DoubleLink.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleBlob : public Firebird::IBlobImpl<DoubleBlob, Firebird::CheckStatusWrapper> {
public:
    DoubleBlob(DoubleLinkPtr link, std::string bytes);

    void addRef() override;
    int release() override;
    void getInfo(Firebird::CheckStatusWrapper* status, unsigned itemsLength, const unsigned char* items,
                 unsigned bufferLength, unsigned char* buffer) override;
    int getSegment(Firebird::CheckStatusWrapper* status, unsigned bufferLength, void* buffer,
                   unsigned* segmentLength) override;
    void putSegment(Firebird::CheckStatusWrapper* status, unsigned length, const void* buffer) override;
    void cancel(Firebird::CheckStatusWrapper* status) override;
    void close(Firebird::CheckStatusWrapper* status) override;
    int seek(Firebird::CheckStatusWrapper* status, int mode, int offset) override;

private:
    std::atomic<int> refs_{1};
    DoubleLinkPtr link_;
    std::string bytes_;
    size_t read_ = 0;
};

} // namespace fbdouble
