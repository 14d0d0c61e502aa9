#pragma once
// What is needed to attach to a database: the database (a file path for the
// embedded engine, "host:path" or "host/port:path" for a server), the user,
// the password, the role, the character set and the SQL dialect, the local
// server to try and the ways of signing in the client may offer.
#include <QString>

namespace vx {

struct FbConnectParams {
    QString database;
    QString userName;
    QString password;
    QString roleName = QStringLiteral("RoleName");
    QString charSet = QStringLiteral("WIN1252");
    int sqlDialect = 3;
    // The server of this machine a file path goes through first
    // ("localhost", "host/port"); empty: the embedded engine opens the file.
    QString localServer;
    // Whether Legacy_Auth may be offered to a server (after Srp); otherwise
    // the client offers only Srp, which never shows the password.
    bool legacyAuth = false;

    // The parameter list, one "Name=Value" per line, lines joined by "\r\n"
    // (the password included: whoever shows it masks it).
    QString toText() const;
    // Whether the database is on a server ("host:path", "host/port:path")
    // rather than a file opened by the embedded engine (a drive letter is a file).
    bool isRemote() const;
};

} // namespace vx
