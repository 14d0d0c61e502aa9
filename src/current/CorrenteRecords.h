#pragma once
// The records of a current-account file into its rows: each record
// (a container below one of the six record parents) becomes one row whose
// identity is the record's name, its account and the text of all its other
// elements (CORRENTE), with the slot of the file it came from.
//
// The keep-entity flag follows the path of the file: while it is set, a
// record without an entity or an account carries over those of the record
// before it. The flag a record is cleared with is the one the record before
// it left (the first record of a file sees the one the last file left).
#include "comparison/ComparisonSession.h"
#include "comparison/PerFileRecords.h"
#include "comparison/RecordList.h"
#include "comparison/ValueColumns.h"
#include "current/CurrentRecord.h"
#include "memtable/MemTable.h"
#include <QString>
#include <array>
#include <string>
#include <vector>

namespace vx {

class CorrenteRecordBuffer;

class CorrenteRecords : public PerFileRecords {
public:
    // `buffer`, `tagPai` and `keepEntity` are the reading's record buffer, record name
    // (TAGPAI) and keep-entity flag (null: a window built without a data
    // module, which reads no record); `slot` is the file's slot as each
    // record is read; `path` the file's path.
    CorrenteRecords(CorrenteRecordBuffer& buffer, std::string& tagPai, int* keepEntity, const FileSlot& slot,
                    const QString& path);

    // The record: CARREGA_CORRENTE, then TAGPAI, then SALVA_REGISTRO.
    void readRecord(const XmlNode& record) override;

    // Starts a record: clears the buffer, sets the keep-entity flag, reads it.
    void CARREGA_CORRENTE(const XmlNode& node);
    // Clears the record buffer and TAGPAI (entity and account kept while the flag is 1).
    void LIMPA();
    // Gathers the values and the identity text of one record into the buffer.
    void PEGACORRENTE(const XmlNode& node);
    // Appends one row from the buffer, TAGPAI and the slot.
    void SALVA_REGISTRO();

    RecordList<CurrentRecord>& rows() override { return rows_; }

private:
    void visit(const XmlNode& node);

    RecordList<CurrentRecord> rows_;
    CorrenteRecordBuffer& buf_;
    std::string& tagPai_;
    int* keepEntity_;
    const FileSlot& slot_;
    int pathKeepsEntity_;
    // The per-file fields' types and widths (CorrenteSession::arquivoFields).
    std::vector<FieldDef> fields_;
    std::array<int, ValueColumn::Count> valueFields_{}; // the field of each value
};

} // namespace vx
