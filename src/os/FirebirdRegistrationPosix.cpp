#include "os/FirebirdRegistration.h"

namespace vx::os {

std::filesystem::path registeredFirebirdFolder()
{
    // Packages put the client on the loader's own paths; nothing is registered.
    return {};
}

} // namespace vx::os
