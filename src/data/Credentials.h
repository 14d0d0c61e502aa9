#pragma once
// The database user name and password. They are settings, not part of the
// program: environment variables ISC_USER and ISC_PASSWORD win when set;
// otherwise keys "Usuario" and "Senha" of section "BANCO" of "VERIXAN.INI" in
// the program folder (the installed file carries the accounting system's
// values). There is no built-in fallback: a setting that is missing raises a
// message naming the file and the key. The password is never logged or shown.
#include <QString>
#include <QStringList>

namespace vx {

class Credentials {
public:
    // The values to connect with. Raise AppError when neither the environment
    // nor the settings file holds the key (a key present but empty is used
    // as written).
    static QString userName();
    static QString password();

    // Every user name and password the settings hold now (environment and
    // file), for masking; never raises, leaves out what is not set.
    static QStringList knownValues();

private:
    static QString setting(const char* environmentName, const QString& key, const QString& what);
};

} // namespace vx
