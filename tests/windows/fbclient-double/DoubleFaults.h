#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the lost connection the
// tests ask for. FBCLIENT_DOUBLE_LOSE_CONNECTION names the step where the
// connection is lost, once in the process's life:
//   ATTACH            the first attach (the server does not answer)
//   <text>            the first run of a query whose SQL holds <text>
//                     (case ignored), e.g. CADCLI or CONPLA_TCE
//   <text>:<n>        the n-th such run
// From then on every call made through that attachment fails the same way
// (isc_network_error, isc_net_read_err), until the program attaches again,
// which works: the server has come back.
#include <string>

namespace fbdouble {

class DoubleFaults {
public:
    static bool attachFails();
    static bool runFails(const std::string& sql);
};

} // namespace fbdouble
