#pragma once
// The Firebird client library, loaded when the program first needs the
// database: fbclient.dll on Windows, libfbclient.so.2 elsewhere. It is looked
// for, in this order,
//   1. beside the program (where an installation carries its own client, and
//      the embedded engine in plugins/ beside it),
//   2. in the folder of the Firebird installed on this machine, as its
//      installer registers it (Windows),
//   3. by the system's own search (PATH on Windows, the loader's paths
//      elsewhere).
// The first that loads and exports the client's entry point is kept for the
// rest of the run; nothing found raises ConnectionError with a Portuguese
// message naming the file and what to install.
#include <cstdint>
#include <string>

namespace Firebird {
class IMaster;
}

namespace vx {

class FbClientLibrary {
public:
    // The client's master interface; raises ConnectionError when no client
    // library can be loaded (and tries again on the next call).
    static Firebird::IMaster* master();
    // The client's formatting of a status vector (fb_interpret): the length
    // of the message written to `buffer`, 0 at the end of the vector.
    static int interpret(char* buffer, unsigned size, const std::intptr_t** vector);
    // The file the client was loaded from; empty before it is.
    static std::string file();
};

} // namespace vx
