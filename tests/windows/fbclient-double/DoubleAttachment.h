#pragma once
// TEST DOUBLE of the Firebird client (never shipped): an attachment to the
// double's fixed database: it starts transactions, prepares the program's
// queries and opens the blobs its cursors handed out.
#include "DoubleLink.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleAttachment : public Firebird::IAttachmentImpl<DoubleAttachment, Firebird::CheckStatusWrapper> {
public:
    explicit DoubleAttachment(std::string host);

    void addRef() override;
    int release() override;
    void getInfo(Firebird::CheckStatusWrapper* status, unsigned itemsLength, const unsigned char* items,
                 unsigned bufferLength, unsigned char* buffer) override;
    Firebird::ITransaction* startTransaction(Firebird::CheckStatusWrapper* status, unsigned tpbLength,
                                             const unsigned char* tpb) override;
    Firebird::ITransaction* reconnectTransaction(Firebird::CheckStatusWrapper* status, unsigned length,
                                                 const unsigned char* id) override;
    Firebird::IRequest* compileRequest(Firebird::CheckStatusWrapper* status, unsigned blrLength,
                                       const unsigned char* blr) override;
    void transactRequest(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                         unsigned blrLength, const unsigned char* blr, unsigned inMsgLength,
                         const unsigned char* inMsg, unsigned outMsgLength, unsigned char* outMsg) override;
    Firebird::IBlob* createBlob(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                                ISC_QUAD* id, unsigned bpbLength, const unsigned char* bpb) override;
    Firebird::IBlob* openBlob(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                              ISC_QUAD* id, unsigned bpbLength, const unsigned char* bpb) override;
    int getSlice(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction, ISC_QUAD* id,
                 unsigned sdlLength, const unsigned char* sdl, unsigned paramLength, const unsigned char* param,
                 int sliceLength, unsigned char* slice) override;
    void putSlice(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction, ISC_QUAD* id,
                  unsigned sdlLength, const unsigned char* sdl, unsigned paramLength, const unsigned char* param,
                  int sliceLength, unsigned char* slice) override;
    void executeDyn(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction, unsigned length,
                    const unsigned char* dyn) override;
    Firebird::IStatement* prepare(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* tra,
                                  unsigned stmtLength, const char* sqlStmt, unsigned dialect,
                                  unsigned flags) override;
    Firebird::ITransaction* execute(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                                    unsigned stmtLength, const char* sqlStmt, unsigned dialect,
                                    Firebird::IMessageMetadata* inMetadata, void* inBuffer,
                                    Firebird::IMessageMetadata* outMetadata, void* outBuffer) override;
    Firebird::IResultSet* openCursor(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                                     unsigned stmtLength, const char* sqlStmt, unsigned dialect,
                                     Firebird::IMessageMetadata* inMetadata, void* inBuffer,
                                     Firebird::IMessageMetadata* outMetadata, const char* cursorName,
                                     unsigned cursorFlags) override;
    Firebird::IEvents* queEvents(Firebird::CheckStatusWrapper* status, Firebird::IEventCallback* callback,
                                 unsigned length, const unsigned char* events) override;
    void cancelOperation(Firebird::CheckStatusWrapper* status, int option) override;
    void ping(Firebird::CheckStatusWrapper* status) override;
    void detach(Firebird::CheckStatusWrapper* status) override;
    void dropDatabase(Firebird::CheckStatusWrapper* status) override;

private:
    bool lost(Firebird::CheckStatusWrapper* status);

    std::atomic<int> refs_{1};
    DoubleLinkPtr link_;
};

} // namespace fbdouble
