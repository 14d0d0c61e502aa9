#include "data/DataModuleConnection.h"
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

QStringList DataModuleConnection::secrets()
{
    return DM() ? DM()->secrets() : QStringList();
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
