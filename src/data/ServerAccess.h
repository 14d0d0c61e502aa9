#pragma once
// How the program reaches a database given as a file on this machine, and
// what it may offer a server to prove who it is. Both are settings of section
// "BANCO" of "VERIXAN.INI" in the program folder:
//   ServidorLocal   - the Firebird server of this machine to go through first
//                     ("localhost", "localhost/3050", "127.0.0.1/3051"); empty
//                     or missing: none, the file is opened by the embedded
//                     engine. Any local user can listen on a port, so no
//                     server is tried unless the administrator names it.
//   AutenticacaoLegada - "S" lets the client offer Legacy_Auth (user name in
//                     clear, a DES hash of the password) to servers whose
//                     users need it; "N" or missing: only Srp is offered.
// A value that cannot be used raises AppError naming the file and the key.
#include <QString>

namespace vx {

class ServerAccess {
public:
    static QString localServer();
    static bool legacyAuth();
};

} // namespace vx
