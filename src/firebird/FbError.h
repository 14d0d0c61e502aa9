#pragma once
// Turns the Firebird client's error status into the program's ConnectionError,
// with Firebird's own message texts, one per line.
#include <cstdint>
#include <string>

namespace Firebird {
class FbException;
}

namespace vx {

class FbError {
public:
    // Whether the status says the connection to the server is gone (network
    // read/write errors, a shut-down database or attachment).
    static bool connectionLost(const Firebird::FbException& e);
    // Every message of a status vector, joined by "\n".
    static std::string statusText(const std::intptr_t* vector);
    // Raises ConnectionError for a client library exception.
    [[noreturn]] static void raise(const Firebird::FbException& e);
    // Raises ConnectionError with a message of the program's own.
    [[noreturn]] static void raise(const std::string& message);
};

} // namespace vx
