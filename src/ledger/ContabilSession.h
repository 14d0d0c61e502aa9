#pragma once
// The ledger-account comparison without a screen: it reads AUDESP
// ledger-account balance files, one row per entity and account, merges them
// into the comparison table by entity and account code and marks the rows
// whose two files differ.
#include "comparison/ComparisonSession.h"
#include "comparison/RecordList.h"
#include "ledger/LedgerRecord.h"

namespace vx {

class ContabilSession : public virtual ComparisonSession {
public:
    explicit ContabilSession(TDM* dataModule);
    explicit ContabilSession(const ComparisonSources& sources);

    // Row-complete flag of the reading: a new row of CdsArq1 is opened and the
    // open row completed only while it is true.
    bool GRAVAR = true;
    // The rows of the file being inserted, until the merge takes them.
    RecordList<LedgerRecord> CdsArq1;
    FileRecords& fileRecords() override { return CdsArq1; }

    void RadioButton1Click() override;
    void RadioButton2Click() override;
    QString savedAnalysisPath() const override;
    std::vector<GridColumn> gridColumns() const override;
    QString noFileMessage() const override;
    QString fileGoneMessage(const QString& path) const override;
    QString clearQuestion() const override;

    // Reads the document that XMLDoc holds into CdsArq1 (see ContabilReader).
    void Carregar();

    static std::vector<FieldDef> arquivoFields();
    static std::vector<FieldDef> comparaFields();

protected:
    // For a window, which builds the comparison itself (a virtual base).
    ContabilSession();

    std::vector<FieldDef> comparisonFields() const override { return comparaFields(); }
    std::string comparisonOrder() const override;
    bool asksValidationConfirmation() const override { return false; }
    RecordTest recordTest() const override;
    MakePerFileRecords perFileRecords() const override;
    bool readingStartsAfresh() const override;
    void takeReadingState(PerFileRecords& along) override;

    // The steps of an insertion that are the ledger's own.
    void prepareInsertion() override { GRAVAR = true; }
    void readInsertedFile() override;
    void mergeInsertedFile() override;

private:
    void createTables();
};

} // namespace vx
