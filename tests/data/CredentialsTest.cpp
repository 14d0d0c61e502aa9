// Where the database user name and password come from: the environment, then
// VERIXAN.INI; nothing is built into the program.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/Credentials.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {
// The value, or "!" followed by the error's message.
QString valueOrError(QString (*read)())
{
    // An AppError comes back as text with a leading "!", so a single table column can hold either
    // an expected value or an expected failure, and a failing read does not end the loop over the
    // cases. An exception of another type still leaves this function.
    try {
        return read();
    } catch (const AppError& e) {
        return QStringLiteral("!") + QString::fromUtf8(e.what());
    }
}
} // namespace

TEST(CredentialsTest, EnvironmentThenSettingsFileNoBuiltInValues)
{
    QTemporaryDir tmp;
    // The override is a static setting and outlives tmp, so it is reset at the end of the test.
    ProgramFolder::setOverride(tmp.path());
    const QString file = QDir(tmp.path()).filePath(QStringLiteral("VERIXAN.INI"));
    // The messages name the file as the system writes paths.
    const QString shown = QDir::toNativeSeparators(file);
    struct Case {
        const char* what;
        QByteArray file; // empty: no file
        // A null user removes both variables, while "" sets them to empty text, which is a
        // separate case. The password is looked at only when user is not null, so a row gives both
        // or neither.
        const char* user;
        const char* password;
        QString expectedUser, expectedPassword; // "!" + part of the message for an error
    };
    const QString noUser = QStringLiteral("!Usuário do banco de dados não configurado: informe a chave \"Usuario\" "
                                          "da seção [BANCO] do arquivo ")
        + shown;
    const QString noPassword = QStringLiteral("!Senha do banco de dados não configurada: informe a chave \"Senha\" "
                                              "da seção [BANCO] do arquivo ")
        + shown;
    // The "file" row mixes the case of section and keys, puts spaces around "=" and holds the byte
    // E9, which must come back as "é". An existing key without a value yields empty text, whereas
    // an absent key is an error.
    const std::vector<Case> cases = {
        {"no file", {}, nullptr, nullptr, noUser, noPassword},
        {"file without the keys", "[OUTRA]\r\nUsuario=X\r\n", nullptr, nullptr, noUser, noPassword},
        {"password key missing", "[BANCO]\r\nUsuario=ADM\r\n", nullptr, nullptr, QStringLiteral("ADM"), noPassword},
        {"file", "[banco]\r\nusuario = ADM\r\nSENHA=s3cr\xE9t\r\n", nullptr, nullptr, QStringLiteral("ADM"),
         QStringLiteral("s3crét")},
        {"empty keys stay empty", "[BANCO]\r\nUsuario=\r\nSenha=\r\n", nullptr, nullptr, QString(), QString()},
        {"environment wins", "[BANCO]\r\nUsuario=ADM\r\nSenha=x\r\n", "ENVUSER", "envpass", QStringLiteral("ENVUSER"),
         QStringLiteral("envpass")},
        {"environment without a file", {}, "ENVUSER", "envpass", QStringLiteral("ENVUSER"), QStringLiteral("envpass")},
        {"empty environment is unset", "[BANCO]\r\nUsuario=ADM\r\nSenha=x\r\n", "", "", QStringLiteral("ADM"),
         QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a "no file" row would read what the previous row wrote. Removing a file
        // that is not there merely returns false.
        QFile::remove(file);
        if (!c.file.isEmpty())
            test::writeFile(file, c.file);
        if (c.user) {
            qputenv("ISC_USER", c.user);
            qputenv("ISC_PASSWORD", c.password);
        } else {
            qunsetenv("ISC_USER");
            qunsetenv("ISC_PASSWORD");
        }
        const QString user = valueOrError(&Credentials::userName);
        const QString password = valueOrError(&Credentials::password);
        // Errors are compared by their beginning only, up to and including the path, so words
        // after the path do not matter. Plain values must match in full.
        if (c.expectedUser.startsWith(QLatin1Char('!')))
            EXPECT_TRUE(user.startsWith(c.expectedUser)) << user.toStdString();
        else
            EXPECT_EQ(user, c.expectedUser);
        if (c.expectedPassword.startsWith(QLatin1Char('!')))
            EXPECT_TRUE(password.startsWith(c.expectedPassword)) << password.toStdString();
        else
            EXPECT_EQ(password, c.expectedPassword);
    }
    // The last row leaves both variables set to empty text. The loop uses EXPECT and not ASSERT,
    // so a mismatch does not skip this clean-up.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    ProgramFolder::setOverride(QString());
}

TEST(CredentialsTest, ShippedSettingsFileCarriesTheAccountingSystemValues)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QFile::copy(test::sourceRoot() + QStringLiteral("/demo/VERIXAN.INI"),
                            tmp.filePath(QStringLiteral("VERIXAN.INI"))));
    ProgramFolder::setOverride(tmp.path());
    // The environment takes precedence over the file, so variables set on the machine running the
    // test would hide the copied values.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    EXPECT_EQ(Credentials::userName(), QStringLiteral("KORUDBA8"));
    EXPECT_EQ(Credentials::password(), QStringLiteral("tovu"));
    ProgramFolder::setOverride(QString());
}
