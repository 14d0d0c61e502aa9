#pragma once
// The values of the current-account record being read. The window keeps one
// beside its keep-entity flag: it outlives a reading, so that, while the flag
// is set, a record without an entity or an account carries over those of the
// record before it (also from the previous file).
#include "comparison/ValueColumns.h"
#include <array>
#include <string>

namespace vx {

class CorrenteRecordBuffer {
public:
    std::string ENTIDADE;
    std::string CONTA;
    std::string CORRENTE; // identity text, grows while the record is read
    std::string CAMPOS;   // element names, grows while the record is read
    // The record's values (NATINICIAL, SALDOINICIAL, ...), by ValueColumn::Id.
    std::array<std::string, ValueColumn::Count> values;

    // Clears the buffer; the entity and the account stay when `keepEntity` is set.
    void clear(bool keepEntity);
};

} // namespace vx
