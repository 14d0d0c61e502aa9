/*
 * Passes the exception handler's connection requests on to one TDM, held by reference, so the
 * module must outlive this object.
 */
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "errors/TfrmAppException.h"

namespace vx {

DataModuleConnection::DataModuleConnection(TDM& dataModule)
    : dm_(dataModule)
{
    TfrmAppException::setDataModuleConnection(this);
}

DataModuleConnection::~DataModuleConnection()
{
    // Clears the handler's pointer whichever object set it, so only one of these should live at a
    // time.
    TfrmAppException::setDataModuleConnection(nullptr);
}

bool DataModuleConnection::available()
{
    return true;
}

QString DataModuleConnection::parametersText()
{
    return dm_.connectionParamsText();
}

QStringList DataModuleConnection::secrets()
{
    return dm_.secrets();
}

void DataModuleConnection::close()
{
    dm_.closeConnection();
}

void DataModuleConnection::open()
{
    dm_.openConnection();
}

} // namespace vx
