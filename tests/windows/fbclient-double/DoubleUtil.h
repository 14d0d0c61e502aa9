/*
 * Answers the client's utility interface for code that runs against the double. Dates and times go
 * straight to the free conversion functions, a status vector is turned into lines of text, and
 * parameter blocks are handed over to a new builder object that the caller must dispose of. The
 * remaining operations report through the status that they are not provided, so a caller has to
 * check it before using a result. The class adds no fields of its own, so no call depends on an
 * earlier one.
 */
#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the utilities the
// program uses (parameter blocks, dates and times, status texts).
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleUtil : public Firebird::IUtilImpl<DoubleUtil, Firebird::CheckStatusWrapper> {
public:
    void getFbVersion(Firebird::CheckStatusWrapper* status, Firebird::IAttachment* att,
                      Firebird::IVersionCallback* callback) override;
    void loadBlob(Firebird::CheckStatusWrapper* status, ISC_QUAD* blobId, Firebird::IAttachment* att,
                  Firebird::ITransaction* tra, const char* file, FB_BOOLEAN txt) override;
    void dumpBlob(Firebird::CheckStatusWrapper* status, ISC_QUAD* blobId, Firebird::IAttachment* att,
                  Firebird::ITransaction* tra, const char* file, FB_BOOLEAN txt) override;
    void getPerfCounters(Firebird::CheckStatusWrapper* status, Firebird::IAttachment* att, const char* countersSet,
                         ISC_INT64* counters) override;
    Firebird::IAttachment* executeCreateDatabase(Firebird::CheckStatusWrapper* status, unsigned stmtLength,
                                                 const char* creatDBstatement, unsigned dialect,
                                                 FB_BOOLEAN* stmtIsCreateDb) override;
    void decodeDate(ISC_DATE date, unsigned* year, unsigned* month, unsigned* day) override;
    void decodeTime(ISC_TIME time, unsigned* hours, unsigned* minutes, unsigned* seconds,
                    unsigned* fractions) override;
    ISC_DATE encodeDate(unsigned year, unsigned month, unsigned day) override;
    ISC_TIME encodeTime(unsigned hours, unsigned minutes, unsigned seconds, unsigned fractions) override;
    // Writes at most bufferSize - 1 bytes and a terminator, and returns the bytes written without
    // it.
    unsigned formatStatus(char* buffer, unsigned bufferSize, Firebird::IStatus* status) override;
    unsigned getClientVersion() override;
    Firebird::IXpbBuilder* getXpbBuilder(Firebird::CheckStatusWrapper* status, unsigned kind,
                                         const unsigned char* buf, unsigned len) override;
    unsigned setOffsets(Firebird::CheckStatusWrapper* status, Firebird::IMessageMetadata* metadata,
                        Firebird::IOffsetsCallback* callback) override;
};

} // namespace fbdouble
