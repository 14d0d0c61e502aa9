#pragma once
// Running out of memory, said in Portuguese. The standard library reports it
// as std::bad_alloc ("std::bad_alloc"), and a thread that cannot be started
// for want of memory as std::system_error ("Resource temporarily
// unavailable"); neither text is for the user. This error says what could not
// be done: "Memória insuficiente para ler o arquivo XML. ...".
#include "core/Errors.h"
#include <exception>
#include <string>
#include <string_view>

namespace vx {

class OutOfMemory : public AppError {
public:
    // `task` says what was being done, as it follows "Memória insuficiente
    // para " ("ler o arquivo XML").
    explicit OutOfMemory(std::string_view task);

    // What is said when nobody told what was being done.
    static constexpr std::string_view kAnyTask = "concluir a operação";

    // Whether the error means that memory, or a thread for want of it, could
    // not be had.
    static bool caused(const std::exception& e);
    // The error to hand on: an OutOfMemory for `task` when memory ran out,
    // otherwise `error` itself. Never throws (with no memory left even for
    // the new error, `error` is handed on as it is).
    static std::exception_ptr translate(std::exception_ptr error, std::string_view task) noexcept;
    // The text to show for an error: its own, or the Portuguese one when
    // memory ran out.
    static std::string describe(const std::exception& e);
};

} // namespace vx
