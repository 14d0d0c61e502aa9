#pragma once
// What the exception handler needs of the database connection to mend a lost
// connection: whether the data module exists, its parameter list, every
// credential the process knows (to mask them), close and open. The real one reaches
// the data module; tests put a fake in its place.
#include <QString>
#include <QStringList>

namespace vx {

class ConnectionAccess {
public:
    virtual ~ConnectionAccess() = default;
    // False when there is no data module (nothing to reconnect).
    virtual bool available() = 0;
    // One "Name=Value" per line, lines joined by "\r\n".
    virtual QString parametersText() = 0;
    // Every user name and password the process knows: those the connection
    // was opened with, the current settings and the environment's. Never
    // raises; values not set are left out or empty.
    virtual QStringList secrets() = 0;
    virtual void close() = 0;
    // Re-opens; runs the data module's before-connect step. May throw.
    virtual void open() = 0;
};

} // namespace vx
