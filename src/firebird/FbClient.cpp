#include "firebird/FbClient.h"
#include "firebird/FbClientLibrary.h"
#include "firebird/FbEngineConfig.h"
#include "firebird/FbProcessSignals.h"
#include <firebird/Interface.h>

namespace vx {

Firebird::IMaster* FbClient::master()
{
    static Firebird::IMaster* m = [] {
        // The program's engine settings must be in place before the library reads them.
        FbEngineConfig::prepare();
        FbProcessSignals signalsKept;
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
        FbProcessSignals signalsKept;
        return master()->getDispatcher();
    }();
    return p;
}

} // namespace vx
