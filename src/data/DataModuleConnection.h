#pragma once
// The exception handler's access to one data module's connection. Start-up
// and the command line make one beside the data module they create: while it
// lives, the handler masks that module's credentials and mends its lost
// connection through it; when it goes, the handler has nothing to reconnect.
#include "errors/ConnectionAccess.h"

namespace vx {

class TDM;

class DataModuleConnection : public ConnectionAccess {
public:
    explicit DataModuleConnection(TDM& dataModule);
    ~DataModuleConnection() override;
    DataModuleConnection(const DataModuleConnection&) = delete;
    DataModuleConnection& operator=(const DataModuleConnection&) = delete;

    bool available() override;
    QString parametersText() override;
    QStringList secrets() override;
    void close() override;
    void open() override;

private:
    TDM& dm_;
};

} // namespace vx
