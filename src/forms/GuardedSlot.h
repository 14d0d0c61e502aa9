#pragma once
// Errors stop at the slot boundary: a slot that calls into a window's logic
// hands whatever that raises to the application exception handler itself,
// instead of letting it unwind through Qt's event loop, which Qt does not
// support. QApplication::notify still catches what gets past, as a last
// resort.
//
//     connect(button, &QPushButton::clicked, this, guardedSlot(this, &Window::buttonClick));
//     connect(box, &QCheckBox::toggled, this, guardedSlot([this](bool on) { setChoice(on); }));
#include "errors/TfrmAppException.h"
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace vx {

// Runs `work`; anything it raises goes to the exception handler.
template <class Work>
void runGuarded(Work&& work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
}

// A slot for connect() that runs `slot` guarded. It takes as many of the
// signal's arguments as `slot` does.
template <class Slot>
auto guardedSlot(Slot slot)
{
    return [slot = std::move(slot)](auto&&... args) -> void
               requires std::is_invocable_v<const Slot&, decltype(args)...>
    {
        runGuarded([&] { std::invoke(slot, std::forward<decltype(args)>(args)...); });
    };
}

// The same for a member function of `object`.
template <class Object, class Method>
auto guardedSlot(Object* object, Method method)
{
    return [object, method](auto&&... args) -> void
               requires std::is_invocable_v<Method, Object*, decltype(args)...>
    {
        runGuarded([&] { std::invoke(method, object, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace vx
