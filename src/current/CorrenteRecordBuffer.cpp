#include "current/CorrenteRecordBuffer.h"

namespace vx {

namespace {
CorrenteRecordBuffer g_buffer;
} // namespace

CorrenteRecordBuffer& CorrenteRecordBuffer::module()
{
    return g_buffer;
}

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
