#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

class QProcess;

namespace vx::test {

// Folder of the checked-in fixtures (tests/fixtures).
QString fixturePath(const QString& relative = {});
// The source tree's root.
QString sourceRoot();
// The test database made by scripts/make-database.sh for this ctest run.
QString testDatabasePath();
// The demo schema folder (demo/xsd).
QString demoSchemaFolder();

// Makes a program folder in `dir` as an installation would have it: "KORU.INI"
// in local mode for `year` with "Caminho_Base_Dados" pointing at a folder that
// holds a copy of the test database as ARQ<year>/KORU<year>.FDB (when
// withDatabase), "AUDESP.INI" pointing at the demo schema folder, and the
// database credentials file. Returns the program folder with a trailing separator.
QString makeInstallation(const QString& dir, const QString& year = QStringLiteral("2024"), bool withDatabase = true);

// Reads a whole file as UTF-8 text / bytes; writes one.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The non-blank lines a program wrote, without their line ends (CR LF on
// Windows, LF elsewhere).
QStringList outputLines(const QByteArray& bytes);

// Starts the built verixduo-compare with `args` as a user's shell would: the
// Qt platform the test program runs on (offscreen) is not handed down, so the
// program picks its own for drawing.
void startCompareProgram(QProcess& process, const QStringList& args);

// Address space this process uses now, from /proc (0 where it cannot be read).
long long addressSpaceInUse();
// Bytes this process (all its threads) has read so far from files, devices,
// pipes and sockets, from /proc (-1 where it cannot be read).
long long bytesReadSoFar();

// Sets an environment variable for a scope and puts back what it was.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QByteArray& value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , before_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        if (had_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray before_;
};

} // namespace vx::test
