#pragma once
// The database user name and password. They are settings, not part of the
// program: environment variables ISC_USER and ISC_PASSWORD win when set;
// otherwise keys "Usuario" and "Senha" of section "BANCO" of "VERIXAN.INI" in
// the program folder; when the file or a key is missing, the accounting
// system's documented defaults below. The password is never logged or shown.
#include <QString>

namespace vx {

class Credentials {
public:
    static QString userName();
    static QString password();

    static QString defaultUserName() { return QStringLiteral("KORUDBA8"); }
    static QString defaultPassword() { return QStringLiteral("tovu"); }

private:
    static QString setting(const char* environmentName, const QString& key, const QString& fallback);
};

} // namespace vx
