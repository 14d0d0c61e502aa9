#include "firebird/FbClient.h"
#include "firebird/FbClientLibrary.h"
#include "firebird/FbEngineConfig.h"
#include "os/EndingSignalActions.h"
#include <firebird/Interface.h>

namespace vx {

Firebird::IMaster* FbClient::master()
{
    static Firebird::IMaster* m = [] {
        // The program's engine settings must be in place before the library reads them.
        FbEngineConfig::prepare();
        os::EndingSignalActions signalsKept;
        // Raises when no client can be loaded; the next call tries again.
        return FbClientLibrary::master();
    }();
    return m;
}

Firebird::IUtil* FbClient::util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* FbClient::provider()
{
    static Firebird::IProvider* p = [] {
        os::EndingSignalActions signalsKept;
        return master()->getDispatcher();
    }();
    return p;
}

} // namespace vx
