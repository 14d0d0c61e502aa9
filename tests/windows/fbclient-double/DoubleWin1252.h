#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the fixed data is
// written in UTF-8 in the source and kept in WIN1252, the database's
// character set, as the real tables keep it.
#include <string>

namespace fbdouble {

std::string win1252(const std::string& utf8);

} // namespace fbdouble
