#pragma once
// "Conferência Balancete x Conta Corrente" without a screen: a ledger file
// (EdtArq1) and the current-account file of the same entity, year and month
// (EdtArq2) are checked as the comparisons check them (schema, kind, year),
// each read along its check in the same parse, refused when their month,
// year or entity differ (PairMismatch), and the sums of the current accounts
// of every ledger account are set against the ledger's row
// (LedgerCurrentCheck). What that found (ConferenciaOutcome) goes into the
// result table CdsCompara (ConferenciaTable), with the filter, save, print
// and export conventions of the comparisons; the step says what happened
// (ConferenciaRunOutcome) and shows nothing.
#include "comparison/ComparisonSession.h"
#include "comparison/RecordList.h"
#include "ledger/LedgerRecord.h"
#include "reconciliation/ConferenciaOutcome.h"
#include "reconciliation/ConferenciaRunOutcome.h"
#include "reconciliation/LedgerCurrentCheck.h"
#include "reconciliation/PairMismatch.h"
#include "reconciliation/ReconciliationWalk.h"

namespace vx {

class ConferenciaSession : public virtual ComparisonSession {
public:
    explicit ConferenciaSession(TDM* dataModule);
    explicit ConferenciaSession(const ComparisonSources& sources);

    QString EdtArq2; // the current-account file
    // No row of a file is kept: its records only add to the sums.
    RecordList<LedgerRecord> CdsArq1;
    FileRecords& fileRecords() override { return CdsArq1; }
    // Whether the last check ran to the end (both files accepted).
    bool completed = false;

    // "Conferir": both files checked and read, the sums set against the
    // ledger and the result table filled; ERROR is 1 unless all agree.
    // `choices` answers what the files' schema checks ask. A refusal by a
    // file's reading is also told where it happens (fileRefused), an empty
    // current-account file before the rows are shown (nothingToCheck).
    ConferenciaRunOutcome checkPair(ComparisonChoices& choices);
    // The verdict of the result table's rows as they are (a reloaded result
    // has no outcome); ERROR follows it.
    ConferenciaOutcome::Verdict verdictOfRows();

    void RadioButton1Click() override;
    void RadioButton2Click() override;
    QString savedAnalysisPath() const override;
    std::vector<GridColumn> gridColumns() const override;
    QString clearQuestion() const override;

protected:
    // For a window, which builds the session itself (a virtual base).
    ConferenciaSession();

    std::vector<FieldDef> comparisonFields() const override;
    std::string comparisonOrder() const override;
    // Asked as the comparison of the file's kind asks: the current-account file only.
    bool asksValidationConfirmation() const override { return reading_ == ReconciliationWalk::Kind::Current; }
    RecordTest recordTest() const override { return ReconciliationWalk::recordTest(reading_); }
    // The file's records go into a copy of the sums so far (check_).
    MakePerFileRecords perFileRecords() const override;
    void takeReadingState(PerFileRecords& along) override;

    // The current-account file has no record: told before the rows are shown.
    virtual void nothingToCheck() {}

private:
    // The document element of both files, checked before either is read, so
    // that a file of the wrong kind is refused at once.
    bool kindsAccepted(const QString& ledger, const QString& current, ConferenciaRunOutcome& outcome);
    // Schema check of one file, its records read along, then the walk over
    // what the reading kept; false, with `outcome` saying why, when it was refused.
    bool readFile(ReconciliationWalk::Kind kind, const QString& path, ConferenciaRunOutcome& outcome);
    // The month, year and entity of the ledger file against the current-account file's.
    bool samePeriodAndEntity(const ReconciliationWalk& ledger);

    ReconciliationWalk::Kind reading_ = ReconciliationWalk::Kind::Ledger;
    PairMismatch::Descriptor current_; // of the current-account file
    // The sums of the files accepted so far: the reading state of a "Conferir".
    LedgerCurrentCheck check_;
};

} // namespace vx
