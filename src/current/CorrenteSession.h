#pragma once
// The current-account comparison without a screen: it reads AUDESP
// current-account balance files, one row per record with its identity text,
// merges them into the comparison table by record name, account and identity,
// and marks the rows whose two files differ.
#include "comparison/ComparisonSession.h"
#include "comparison/RecordList.h"
#include "current/CorrenteRecordBuffer.h"
#include "current/CurrentRecord.h"
#include <string>

namespace vx {

class CorrenteSession : public virtual ComparisonSession {
public:
    explicit CorrenteSession(TDM* dataModule);
    explicit CorrenteSession(const ComparisonSources& sources);

    // Qualified name of the record element being stored (the row's TAG).
    std::string TAGPAI;
    // Keep-entity flag of the reading: 1 after a record of a file whose path
    // holds "CONTA-CONTABIL", when the next record keeps the entity and
    // account of the one before; it lasts from one file to the next.
    int keepEntity = 0;
    // The values of the record being read. With the keep-entity flag set, a
    // record without an entity or an account takes those of the record
    // before it, also the last one of the file read before in this window.
    CorrenteRecordBuffer recordBuffer;
    // The rows of the file being inserted, until the merge takes them.
    RecordList<CurrentRecord> CdsArq1;
    FileRecords& fileRecords() override { return CdsArq1; }

    std::vector<GridColumn> gridColumns() const override;
    void RadioButton1Click() override;
    void RadioButton2Click() override;
    QString savedAnalysisPath() const override;
    QString noFileMessage() const override;
    QString fileGoneMessage(const QString& path) const override;
    QString clearQuestion() const override;

    // Reads the document that XMLDoc holds into CdsArq1 (see CorrenteReader).
    void carregar(const QString& Arq, int Num);

    static std::vector<FieldDef> arquivoFields();
    static std::vector<FieldDef> comparaFields();

protected:
    // For a window, which builds the comparison itself (a virtual base).
    CorrenteSession();

    std::vector<FieldDef> comparisonFields() const override { return comparaFields(); }
    std::string comparisonOrder() const override;
    bool asksValidationConfirmation() const override { return true; }
    RecordTest recordTest() const override;
    MakePerFileRecords perFileRecords() const override;
    bool readingStartsAfresh() const override;
    void takeReadingState(PerFileRecords& along) override;
    // The fixed copy first, then the data folder: when the first cannot be
    // written, the second is not written either.
    std::vector<QString> saveTargets() const override;

    // The steps of an insertion that are the current account's own.
    void prepareInsertion() override;
    bool catchesUpBeforeCheck() const override { return true; }
    void readInsertedFile() override;
    void mergeInsertedFile() override;

private:
    void createTables();
};

} // namespace vx
