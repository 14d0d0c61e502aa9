#pragma once
// The window "Conferência Balancete x Conta Corrente" without its screen: a
// ledger file (EdtArq1) and the current-account file of the same entity, year
// and month (EdtArq2) are checked as the comparison windows check them
// (schema, kind, year), each read along its check in the same parse, refused
// when their month, year or entity differ (PairMismatch), and the sums of the
// current accounts of every ledger account are set against the ledger's row
// (LedgerCurrentCheck). The window tells what that found (ConferenciaOutcome)
// in its result table CdsCompara (ConferenciaTable), with the grid, filter,
// save, print and export conventions of the other windows, and its messages.
#include "comparison/ComparisonWindow.h"
#include "reconciliation/ConferenciaOutcome.h"
#include "reconciliation/LedgerCurrentCheck.h"
#include "reconciliation/PairMismatch.h"
#include "reconciliation/ReconciliationWalk.h"

namespace vx {

class TFrmConferencia : public ComparisonWindow {
public:
    explicit TFrmConferencia(TDM* dataModule);
    explicit TFrmConferencia(const ComparisonSources& sources);

    QString EdtArq2; // the current-account file
    // Whether the last "Conferir" ran to the end (both files accepted).
    bool completed = false;

    QString caption() const override;
    // "Conferir": both files checked and read, the sums set against the
    // ledger, the result table filled and the verdict told.
    void checkFiles();
    void BtnOkClick() override { checkFiles(); } // "Conferir"
    void analyse() override;                     // "Analisar Dados": tells the result of the rows as they are
    void RadioButton1Click() override;
    void RadioButton2Click() override;
    QString savedAnalysisPath() const override;
    std::vector<GridColumn> gridColumns() const override;

    void EdtArq2ButtonClick();

protected:
    std::vector<FieldDef> comparisonFields() const override;
    std::string comparisonOrder() const override;
    QString clearQuestion() const override;
    // Asked as the window of the file's kind asks: the current-account file only.
    bool asksValidationConfirmation() const override { return reading_ == ReconciliationWalk::Kind::Current; }
    RecordTest recordTest() const override { return ReconciliationWalk::recordTest(reading_); }
    // The file's records go into a copy of the sums so far (check_).
    MakePerFileRecords perFileRecords() const override;
    void takeReadingState(PerFileRecords& along) override;

private:
    // Checks the document element of both files before either is read, so
    // that a file of the wrong kind is refused at once.
    bool kindsAccepted(const QString& ledger, const QString& current);
    // Schema check of one file, its records read along, then the walk over
    // what the reading kept; false when it was refused.
    bool readFile(ReconciliationWalk::Kind kind, const QString& path);
    // The month, year and entity of the ledger file against the current-account file's.
    bool samePeriodAndEntity(const ReconciliationWalk& ledger);
    // The verdict's message; ERROR 1 unless all agree.
    void tell(ConferenciaOutcome::Verdict verdict);
    // The verdict of the rows as they are (a reloaded result has no outcome).
    void tellResult();

    ReconciliationWalk::Kind reading_ = ReconciliationWalk::Kind::Ledger;
    PairMismatch::Descriptor current_; // of the current-account file
    // The sums of the files accepted so far: the reading state of a "Conferir".
    LedgerCurrentCheck check_;
};

} // namespace vx
