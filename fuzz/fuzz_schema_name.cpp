// Arbitrary bytes as the file whose document element's namespace the schema
// check looks for (NAME): it must answer with a name, nothing or a Portuguese
// error, never read past the file.
#include "FuzzInput.h"
#include "core/Errors.h"
#include "validation/SchemaCheck.h"
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::fuzz::FuzzInputFile file(data, size);
    try {
        (void)vx::SchemaCheck::NAME(QString::fromStdString(file.path()));
    } catch (const vx::AppError&) {}
    return 0;
}
