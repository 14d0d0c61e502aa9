#pragma once
// The values of the current-account record being read. The buffer belongs to
// the module, not to a window: it outlives a reading and a closed window, so
// that, while the keep-entity flag is set, a record without an entity or an
// account carries over those of the record before it (also from the previous file).
#include "comparison/ValueColumns.h"
#include <array>
#include <string>

namespace vx {

class CorrenteRecordBuffer {
public:
    // The one buffer of the program.
    static CorrenteRecordBuffer& module();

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
