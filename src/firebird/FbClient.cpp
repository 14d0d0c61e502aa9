#include "firebird/FbClient.h"
#include "core/Errors.h"
#include <firebird/Interface.h>

namespace vx {

Firebird::IMaster* FbClient::master()
{
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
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
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

} // namespace vx
