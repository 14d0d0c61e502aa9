/*
 * Recognises memory failures by exception type or system error code and puts one Portuguese
 * message in their place; other errors keep their own.
 */
#include "core/OutOfMemory.h"
#include <new>
#include <system_error>

namespace vx {

OutOfMemory::OutOfMemory(std::string_view task)
    : AppError("Memória insuficiente para " + std::string(task)
               + ". Feche outros programas ou use arquivos menores e tente novamente.")
{}

bool OutOfMemory::caused(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const OutOfMemory*>(&e))
        return true;
    if (auto* s = dynamic_cast<const std::system_error*>(&e))
        return s->code() == std::errc::resource_unavailable_try_again || s->code() == std::errc::not_enough_memory;
    return false;
}

std::exception_ptr OutOfMemory::translate(std::exception_ptr error, std::string_view task) noexcept
{
    if (!error)
        return error;
    try {
        // The error behind an exception_ptr can be examined only by throwing it again. OutOfMemory
        // is caught first, so that one already naming its task is not renamed for this one.
        std::rethrow_exception(error);
    } catch (const OutOfMemory&) {
        return error;
    } catch (const std::exception& e) {
        if (!caused(e))
            return error;
    } catch (...) {
        return error;
    }
    try {
        return std::make_exception_ptr(OutOfMemory(task));
    } catch (...) {
        return error;
    }
}

std::string OutOfMemory::describe(const std::exception& e)
{
    // An OutOfMemory already has its Portuguese text, with its task; only the library's own errors
    // get the general wording.
    if (caused(e) && !dynamic_cast<const OutOfMemory*>(&e))
        return OutOfMemory(kAnyTask).what();
    return e.what();
}

} // namespace vx
