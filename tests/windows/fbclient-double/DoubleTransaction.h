#pragma once
// TEST DOUBLE of the Firebird client (never shipped): a transaction; the
// double's data never changes, so it only has to end.
#include "DoubleLink.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleTransaction : public Firebird::ITransactionImpl<DoubleTransaction, Firebird::CheckStatusWrapper> {
public:
    explicit DoubleTransaction(DoubleLinkPtr link);

    void addRef() override;
    int release() override;
    void getInfo(Firebird::CheckStatusWrapper* status, unsigned itemsLength, const unsigned char* items,
                 unsigned bufferLength, unsigned char* buffer) override;
    void prepare(Firebird::CheckStatusWrapper* status, unsigned msgLength, const unsigned char* message) override;
    void commit(Firebird::CheckStatusWrapper* status) override;
    void commitRetaining(Firebird::CheckStatusWrapper* status) override;
    void rollback(Firebird::CheckStatusWrapper* status) override;
    void rollbackRetaining(Firebird::CheckStatusWrapper* status) override;
    void disconnect(Firebird::CheckStatusWrapper* status) override;
    Firebird::ITransaction* join(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction) override;
    Firebird::ITransaction* validate(Firebird::CheckStatusWrapper* status, Firebird::IAttachment* attachment) override;
    Firebird::ITransaction* enterDtc(Firebird::CheckStatusWrapper* status) override;

private:
    // Ends the transaction (and lets it go) unless the connection is lost.
    void end(Firebird::CheckStatusWrapper* status);

    std::atomic<int> refs_{1};
    DoubleLinkPtr link_;
};

} // namespace fbdouble
