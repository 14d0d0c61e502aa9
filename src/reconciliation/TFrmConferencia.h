#pragma once
// The window "Conferência Balancete x Conta Corrente" without its screen: a
// ledger file (EdtArq1) and the current-account file of the same entity, year
// and month (EdtArq2) are checked as the comparison windows check them
// (schema, kind, year), refused when their month, year or entity differ, and
// the sums of the current accounts of every ledger account are set against
// the ledger's row (LedgerCurrentCheck). The result table is CdsCompara, with
// the grid, filter, save, print and export conventions of the other windows.
#include "comparison/ComparisonWindow.h"
#include "reconciliation/ReconciliationWalk.h"

namespace vx {

class LedgerCurrentCheck;

class TFrmConferencia : public ComparisonWindow {
public:
    explicit TFrmConferencia(TDM* dataModule);
    explicit TFrmConferencia(const ComparisonSources& sources);

    QString EdtArq2; // the current-account file
    // Whether the last "Conferir" ran to the end (both files accepted).
    bool completed = false;

    QString caption() const override;
    void BtnOkClick() override; // "Conferir"
    void analyse() override;    // "Analisar Dados": tells the result of the rows as they are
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

private:
    // Checks the document element of both files before either is read, so
    // that a file of the wrong kind is refused at once.
    bool kindsAccepted(const QString& ledger, const QString& current);
    // Schema check and walk of one file; false when it was refused.
    bool readFile(ReconciliationWalk::Kind kind, const QString& path, LedgerCurrentCheck& check);
    // The month, year and entity of the ledger file against the current-account file's.
    bool samePeriodAndEntity(const ReconciliationWalk& ledger);
    void tellResult();

    ReconciliationWalk::Kind reading_ = ReconciliationWalk::Kind::Ledger;
    std::string month_, year_, entity_; // of the current-account file
};

} // namespace vx
