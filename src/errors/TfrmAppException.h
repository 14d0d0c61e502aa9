#pragma once
// The application exception handler: every error that no command catches
// reaches the event loop, which hands it here. It picks a Portuguese message
// by the error's kind and by fragments of its text, shows it through the
// dialog service and, for a lost database connection, closes and re-opens the
// data module's connection.
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace vx {

class ConnectionAccess;
class ErrorResponse;

class TfrmAppException {
public:
    // The installed instance, or null before INSTALA_APP_EXCEPTION.
    static TfrmAppException* instance();
    // Creates the instance once and makes it the application's handler.
    static void INSTALA_APP_EXCEPTION();
    // For tests: forget the installed handler.
    static void uninstall();

    // Shows the message for an error (our own kinds, see core/Errors.h; any
    // other std::exception is of the "other" kind).
    void AppException(const std::exception& E);

    // Where a lost connection is mended: the data module's connection unless a
    // test puts another in place (nullptr restores the data module).
    static void setConnectionAccess(ConnectionAccess* access);
    // The data module's connection, handed over by start-up or the command
    // line when they create the data module, and taken back when it goes;
    // nullptr: nothing to reconnect.
    static void setDataModuleConnection(ConnectionAccess* access);

    // The connection's parameter list with every occurrence of every secret
    // (case-sensitive) replaced by eleven asterisks. Occurrences are found in
    // the text as given, longest secret first, and overlapping or touching
    // ones become one mask, so no part of a secret that holds another (a
    // password that contains the user name) shows. Empty secrets mask nothing.
    static QString maskedParameters(const QString& parameters, const QStringList& secrets);

private:
    TfrmAppException() = default;
    void carryOut(const ErrorResponse& response);
    // Whether the error was raised by the database access layer: only those
    // may show the connection's parameter list (any other text may come from
    // a file, and a file must not be able to make the program show it).
    static bool fromDatabaseLayer(const std::exception& E);
    void reconnect(bool showParameters);

    // True while the connection is being closed and re-opened: an error raised
    // by that is shown, but does not start another reconnect.
    bool reconnecting_ = false;
};

// Called by the event loop (and the command-line program) for an error that
// escaped a command: hands it to the installed handler, or shows a plain box
// with the message when none is installed. Never throws.
void handleUncaughtException(std::exception_ptr error);

} // namespace vx
