#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the failures the double
// reports, as status vectors with the real client's codes, and their texts
// (what fb_interpret makes of them).
#include <firebird/Interface.h>
#include <string>

namespace fbdouble {

// The connection to the server is gone (isc_network_error, then
// isc_net_read_err): the program takes it for a lost connection.
void reportConnectionLost(Firebird::CheckStatusWrapper* status, const std::string& host);
// A query the double does not answer (isc_dsql_error with the text).
void reportUnknownQuery(Firebird::CheckStatusWrapper* status, const std::string& sql);
// A call the program is not expected to make.
void reportNotProvided(Firebird::CheckStatusWrapper* status, const char* call);
// A database file that is not there (isc_io_error, isc_io_open_err).
void reportNoDatabaseFile(Firebird::CheckStatusWrapper* status, const std::string& file);
// Anything else the double refuses, with its own text (isc_random).
void reportRefused(Firebird::CheckStatusWrapper* status, const std::string& text);

// fb_interpret: the text of the next message of the vector; its length, 0
// at the end.
int interpretStatus(char* buffer, unsigned size, const intptr_t** vector);

} // namespace fbdouble
