#pragma once
// The connection access of the running program: the data module's connection.
#include "errors/ConnectionAccess.h"

namespace vx {

class DataModuleConnection : public ConnectionAccess {
public:
    bool available() override;
    QString parametersText() override;
    QStringList secrets() override;
    void close() override;
    void open() override;
};

} // namespace vx
