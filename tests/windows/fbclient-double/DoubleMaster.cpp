// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleMaster.h"
#include "DoubleMetadataBuilder.h"
#include "DoubleProvider.h"
#include "DoubleStatus.h"
#include "DoubleUtil.h"

using namespace Firebird;

namespace fbdouble {

namespace {
DoubleProvider& theProvider()
{
    static DoubleProvider provider;
    return provider;
}

DoubleUtil& theUtil()
{
    static DoubleUtil util;
    return util;
}
} // namespace

// The master, the provider and the utilities are function statics: made on first use, then the
// same object for every caller.
DoubleMaster* theMaster()
{
    static DoubleMaster master;
    return &master;
}

IStatus* DoubleMaster::getStatus()
{
    // Unlike the master, each status is a new object, and the caller has to dispose of it.
    return new DoubleStatus;
}

IProvider* DoubleMaster::getDispatcher()
{
    return &theProvider();
}

IPluginManager* DoubleMaster::getPluginManager()
{
    return nullptr;
}

ITimerControl* DoubleMaster::getTimerControl()
{
    return nullptr;
}

IDtc* DoubleMaster::getDtc()
{
    return nullptr;
}

IAttachment* DoubleMaster::registerAttachment(IProvider*, IAttachment* attachment)
{
    // Handed back as it came, with no wrapper and no reference added.
    return attachment;
}

ITransaction* DoubleMaster::registerTransaction(IAttachment*, ITransaction* transaction)
{
    return transaction;
}

IMetadataBuilder* DoubleMaster::getMetadataBuilder(CheckStatusWrapper*, unsigned fieldCount)
{
    // The builder starts with `fieldCount` default columns, so indexes 0 to fieldCount - 1 can be
    // set at once, without addField.
    return new DoubleMetadataBuilder(std::vector<DoubleColumn>(fieldCount));
}

int DoubleMaster::serverMode(int)
{
    return 0;
}

IUtil* DoubleMaster::getUtilInterface()
{
    return &theUtil();
}

IConfigManager* DoubleMaster::getConfigManager()
{
    return nullptr;
}

FB_BOOLEAN DoubleMaster::getProcessExiting()
{
    return false;
}

} // namespace fbdouble
