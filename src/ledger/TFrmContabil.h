#pragma once
// The ledger-account comparison window without its screen: it reads AUDESP
// ledger-account balance files, one row per entity and account, merges them
// into the comparison table by entity and account code and marks the rows
// whose two files differ.
#include "comparison/ComparisonWindow.h"

namespace vx {

class TFrmContabil : public ComparisonWindow {
public:
    explicit TFrmContabil(TDM* dataModule);
    explicit TFrmContabil(const ComparisonSources& sources);

    // Row-complete flag of the reading: a new row of CdsArq1 is opened and the
    // open row committed only while it is true.
    bool GRAVAR = true;

    QString caption() const override;
    void RadioButton1Click() override;
    void RadioButton2Click() override;
    QString savedAnalysisPath() const override;
    std::vector<GridColumn> gridColumns() const override;

    // Reads the document that XMLDoc holds into CdsArq1 (see ContabilReader).
    void Carregar();

    static std::vector<FieldDef> arquivoFields();
    static std::vector<FieldDef> comparaFields();

private:
    void createTables();

protected:
    std::vector<FieldDef> comparisonFields() const override { return comparaFields(); }
    std::string comparisonOrder() const override;
    QString clearQuestion() const override;
    bool asksValidationConfirmation() const override { return false; }
    RecordTest recordTest() const override;
    MakePerFileRecords perFileRecords() const override;
    bool readingStartsAfresh() const override;
    void takeReadingState(PerFileRecords& along) override;

    // The steps of "Inserir Dados" that are the ledger window's own.
    void prepareInsertion() override { GRAVAR = true; }
    QString noFileMessage() const override;
    QString fileGoneMessage(const QString& path) const override;
    void readInsertedFile() override;
    void mergeInsertedFile() override;
    void endInsertion() override;
};

} // namespace vx
