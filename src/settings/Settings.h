#pragma once
// The settings unit: which copy of "KORU.INI" to read, the keys of its section
// "KORU", and the path resolver that turns short codes ("D", "B", ...) into
// folder and database paths. No state is kept: every call reads again.
#include <QString>

namespace vx {

// The path for a code (case-insensitive). Raises AppError
// "Não é possível criar o diretório: <path>" when a folder it must make cannot be
// made, and ConversionError when a number is needed and "Ano" or the code's
// tail is not an integer.
QString RETORNA_CAMINHO(const QString& code);

// The folder (with trailing separator) in which the settings file of that name
// is to be read: the program folder, or the per-user copy in terminal mode.
// Its first step installs the application exception handler.
QString RETORNA_PASTA_INI(const QString& fileName);

// Value of an environment variable; unset or empty gives "".
QString LE_VARIAVEL_AMBIENTE(const QString& name);

// File name of the running program, lower-cased, extension removed, trimmed.
QString NOME_MODULO();

// The maker's own logon domain name (compared upper-case with USERDOMAIN).
QString makerLogonDomain();

} // namespace vx
