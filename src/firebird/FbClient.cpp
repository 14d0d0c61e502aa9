/*
 * Hands out the Firebird client library's entry points, each fetched on first use and kept for the
 * run; util() and provider() go through master(), so the engine settings are prepared first.
 */
#include "firebird/FbClient.h"
#include "core/Errors.h"
#include "firebird/FbEngineConfig.h"
#include "firebird/FbProcessSignals.h"
#include <firebird/Interface.h>

namespace vx {

Firebird::IMaster* FbClient::master()
{
    // A null result is kept too: later calls throw again without another attempt to load.
    static Firebird::IMaster* m = [] {
        // The program's engine settings must be in place before the library reads them.
        FbEngineConfig::prepare();
        FbProcessSignals signalsKept;
        return Firebird::fb_get_master_interface();
    }();
    if (!m)
        throw ConnectionError("Não foi possível carregar a biblioteca cliente do Firebird (fbclient).");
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
