#pragma once
// The records of one file of the ledger/current-account check, read along
// the file's check: each record's entity, ledger account and values go into
// a LedgerCurrentCheck of the reading's own (for the ledger file, one that
// starts with the sums of the current-account file already accepted), and no
// row is kept. Nothing here shows anything or touches the database.
#include "comparison/PerFileRecords.h"
#include "comparison/RecordList.h"
#include "ledger/LedgerRecord.h"
#include "reconciliation/LedgerCurrentCheck.h"

namespace vx {

class ReconciliationRecords : public PerFileRecords {
public:
    enum class Kind { Ledger, Current };

    ReconciliationRecords(Kind kind, LedgerCurrentCheck start);

    void readRecord(const XmlNode& record) override;
    // The sums as the records read so far left them.
    LedgerCurrentCheck& check() { return check_; }
    // None: the sums are all that is kept.
    RecordList<LedgerRecord>& rows() override { return none_; }

private:
    Kind kind_;
    LedgerCurrentCheck check_;
    RecordList<LedgerRecord> none_;
};

} // namespace vx
