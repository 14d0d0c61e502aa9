/*
 * Passes each request on to the data module, which is looked up anew every time. Without one, the
 * texts come back empty and close and open do nothing, so check available() first.
 */
#include "errors/DataModuleConnection.h"
#include "data/TDM.h"

namespace vx {

bool DataModuleConnection::available()
{
    return DM() != nullptr;
}

QString DataModuleConnection::parametersText()
{
    return DM() ? DM()->connectionParamsText() : QString();
}

QString DataModuleConnection::userName()
{
    return DM() ? DM()->userName() : QString();
}

QString DataModuleConnection::password()
{
    return DM() ? DM()->password() : QString();
}

void DataModuleConnection::close()
{
    if (DM())
        DM()->closeConnection();
}

void DataModuleConnection::open()
{
    if (DM())
        DM()->openConnection();
}

} // namespace vx
