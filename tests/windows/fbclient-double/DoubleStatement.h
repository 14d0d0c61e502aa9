/*
 * Holds one recognised query together with the link it was prepared on, and answers the calls a
 * client makes on a prepared statement. The metadata calls describe parameters and columns from
 * the query; openCursor() decodes the parameter buffer, asks the query for its rows and hands them
 * to a new cursor. The link is checked when a cursor is opened and when the statement is freed, so
 * a loss shows up in either place.
 */
#pragma once
// TEST DOUBLE of the Firebird client (never shipped): a prepared query of
// the program's, run as often as the program opens a cursor on it.
#include "DoubleLink.h"
#include "DoubleQuery.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleStatement : public Firebird::IStatementImpl<DoubleStatement, Firebird::CheckStatusWrapper> {
public:
    DoubleStatement(DoubleLinkPtr link, DoubleQuery query);

    void addRef() override;
    int release() override;
    void getInfo(Firebird::CheckStatusWrapper* status, unsigned itemsLength, const unsigned char* items,
                 unsigned bufferLength, unsigned char* buffer) override;
    unsigned getType(Firebird::CheckStatusWrapper* status) override;
    const char* getPlan(Firebird::CheckStatusWrapper* status, FB_BOOLEAN detailed) override;
    ISC_UINT64 getAffectedRecords(Firebird::CheckStatusWrapper* status) override;
    Firebird::IMessageMetadata* getInputMetadata(Firebird::CheckStatusWrapper* status) override;
    Firebird::IMessageMetadata* getOutputMetadata(Firebird::CheckStatusWrapper* status) override;
    Firebird::ITransaction* execute(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                                    Firebird::IMessageMetadata* inMetadata, void* inBuffer,
                                    Firebird::IMessageMetadata* outMetadata, void* outBuffer) override;
    Firebird::IResultSet* openCursor(Firebird::CheckStatusWrapper* status, Firebird::ITransaction* transaction,
                                     Firebird::IMessageMetadata* inMetadata, void* inBuffer,
                                     Firebird::IMessageMetadata* outMetadata, unsigned flags) override;
    void setCursorName(Firebird::CheckStatusWrapper* status, const char* name) override;
    void free(Firebird::CheckStatusWrapper* status) override;
    unsigned getFlags(Firebird::CheckStatusWrapper* status) override;

private:
    // Starts at 1 for whoever created the statement; release() deletes it at 0, so it must be made
    // with new.
    std::atomic<int> refs_{1};
    DoubleLinkPtr link_;
    DoubleQuery query_;
};

} // namespace fbdouble
