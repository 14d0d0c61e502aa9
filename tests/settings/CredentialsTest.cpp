// Where the database user name and password come from.
#include "core/ProgramFolder.h"
#include "data/Credentials.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

// Each case sets up a settings file and the two variables, then checks which source wins. A
// variable with text beats the file, and a key present in the file beats the default even when its
// value is empty.
TEST(CredentialsTest, EnvironmentThenSettingsFileThenDefaults)
{
    QTemporaryDir tmp;
    // Points the program folder at the temporary one, so that the file written there is the one
    // read.
    ProgramFolder::setOverride(tmp.path());
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    struct Case {
        const char* what;
        QByteArray file; // empty: no file
        const char* user;
        const char* password;
        QString expectedUser, expectedPassword;
    };
    // Section and key names match in any case, and blanks around the equals sign are dropped. The
    // byte E9 must be read as é, so the file is not taken as UTF-8.
    const std::vector<Case> cases = {
        {"no file", {}, nullptr, nullptr, QStringLiteral("KORUDBA8"), QStringLiteral("tovu")},
        {"file without the keys", "[OUTRA]\r\nUsuario=X\r\n", nullptr, nullptr, QStringLiteral("KORUDBA8"), QStringLiteral("tovu")},
        {"file", "[banco]\r\nusuario = ADM\r\nSENHA=s3cr\xE9t\r\n", nullptr, nullptr, QStringLiteral("ADM"), QStringLiteral("s3crét")},
        {"empty keys stay empty", "[BANCO]\r\nUsuario=\r\nSenha=\r\n", nullptr, nullptr, QString(), QString()},
        {"environment wins", "[BANCO]\r\nUsuario=ADM\r\nSenha=x\r\n", "ENVUSER", "envpass", QStringLiteral("ENVUSER"),
         QStringLiteral("envpass")},
        {"empty environment is unset", "[BANCO]\r\nUsuario=ADM\r\nSenha=x\r\n", "", "", QStringLiteral("ADM"), QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        QFile::remove(tmp.path() + QStringLiteral("/VERIXAN.INI"));
        if (!c.file.isEmpty())
            test::writeFile(tmp.path() + QStringLiteral("/verixan.ini"), c.file);
        else
            QFile::remove(tmp.path() + QStringLiteral("/verixan.ini"));
        // A null user removes both variables, while an empty string sets them to empty.
        if (c.user) {
            qputenv("ISC_USER", c.user);
            qputenv("ISC_PASSWORD", c.password);
        } else {
            qunsetenv("ISC_USER");
            qunsetenv("ISC_PASSWORD");
        }
        EXPECT_EQ(Credentials::userName(), c.expectedUser) << c.what;
        EXPECT_EQ(Credentials::password(), c.expectedPassword) << c.what;
    }
    // Clears the process-wide state for the tests that follow.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    ProgramFolder::setOverride(QString());
}
