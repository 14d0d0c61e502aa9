// TEST DOUBLE of fbclient.dll (never shipped, never installed): the two entry
// points the program takes from the Firebird client library. Exported by
// fbclient-double.def under the real library's names.
#include "DoubleErrors.h"
#include "DoubleMaster.h"

extern "C" Firebird::IMaster* doubleGetMasterInterface()
{
    return fbdouble::theMaster();
}

extern "C" ISC_LONG doubleInterpret(ISC_SCHAR* buffer, unsigned int size, const ISC_STATUS** vector)
{
    return fbdouble::interpretStatus(buffer, size, vector);
}
