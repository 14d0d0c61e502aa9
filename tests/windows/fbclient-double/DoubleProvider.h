#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the provider that
// attaches to the double's fixed database, for a file on this machine (which
// must exist, as the embedded engine wants it) or "host:path" on a server
// (taken as it is: the double is the server).
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleProvider : public Firebird::IProviderImpl<DoubleProvider, Firebird::CheckStatusWrapper> {
public:
    // One for the whole process: references are not counted.
    void addRef() override;
    int release() override;
    void setOwner(Firebird::IReferenceCounted* r) override;
    Firebird::IReferenceCounted* getOwner() override;
    Firebird::IAttachment* attachDatabase(Firebird::CheckStatusWrapper* status, const char* fileName,
                                          unsigned dpbLength, const unsigned char* dpb) override;
    Firebird::IAttachment* createDatabase(Firebird::CheckStatusWrapper* status, const char* fileName,
                                          unsigned dpbLength, const unsigned char* dpb) override;
    Firebird::IService* attachServiceManager(Firebird::CheckStatusWrapper* status, const char* service,
                                             unsigned spbLength, const unsigned char* spb) override;
    void shutdown(Firebird::CheckStatusWrapper* status, unsigned timeout, const int reason) override;
    void setDbCryptCallback(Firebird::CheckStatusWrapper* status, Firebird::ICryptKeyCallback* cryptCallback) override;

private:
    Firebird::IReferenceCounted* owner_ = nullptr;
};

} // namespace fbdouble
