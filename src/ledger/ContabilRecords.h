#pragma once
// The records of a ledger-account file into its rows: every value found
// below an account record goes into the open row, and the row is complete
// once its key and all its values are there (the row-complete rule): a
// record that leaves one of them empty keeps its row open, and the next
// record fills the same row.
#include "comparison/PerFileRecords.h"
#include "comparison/RecordList.h"
#include "comparison/ValueColumns.h"
#include "ledger/LedgerRecord.h"
#include "memtable/MemTable.h"
#include <array>
#include <string>
#include <vector>

namespace vx {

class ContabilRecords : public PerFileRecords {
public:
    // Account codes and entity texts are cut to this many characters.
    static constexpr int kCodeChars = 18;

    // `rowComplete` is the reading's row-complete flag (the window's GRAVAR).
    explicit ContabilRecords(bool& rowComplete);

    // Whether the next record opens a new row.
    bool opensRow() const;
    void readRecord(const XmlNode& record) override;
    // Stores the values found below one account record into the open row.
    void CARREGA_VALOR(const XmlNode& node);
    bool rowComplete() const { return gravar_; }

    RecordList<LedgerRecord>& rows() override { return rows_; }
    bool rowLeftOpen() const override { return open_; }

private:
    // CARREGA_VALOR's walk; `textSeen` tells whether it met a text element.
    void storeValues(const XmlNode& node, bool& textSeen);
    bool allValuesSet() const;
    // The record being read, as a refusal names it: its place in the file and its account.
    std::string recordName() const;

    RecordList<LedgerRecord> rows_;
    bool open_ = false; // the last row is not complete yet
    bool& gravar_;
    // The per-file fields' types and widths (ContabilSession::arquivoFields).
    std::vector<FieldDef> fields_;
    std::array<int, ValueColumn::Count> valueFields_{}; // the field of each value
};

} // namespace vx
