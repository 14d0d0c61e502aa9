/*
 * Empties the buffer between records; identity text, element names and values go even when the
 * entity stays.
 */
#include "current/CorrenteRecordBuffer.h"

namespace vx {

void CorrenteRecordBuffer::clear(bool keepEntity)
{
    if (!keepEntity) {
        ENTIDADE.clear();
        CONTA.clear();
    }
    CORRENTE.clear();
    CAMPOS.clear();
    for (std::string& value : values)
        value.clear();
}

} // namespace vx
