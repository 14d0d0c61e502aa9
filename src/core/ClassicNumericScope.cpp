/*
 * Turns a failed change of the thread's number format into an AppError at construction.
 */
#include "core/ClassicNumericScope.h"
#include "core/Errors.h"

namespace vx {

ClassicNumericScope::ClassicNumericScope()
{
    if (!numbers_.active())
        throw AppError(
            "Não foi possível ajustar a forma de escrever números (separador decimal) para gravar o arquivo.");
}

} // namespace vx
