/*
 * Turns an uncaught exception into a message box and, when the message rules ask for it, a closed
 * and re-opened database connection. handleUncaughtException unwraps the exception pointer and
 * passes the error through dispatch to the installed handler. AppException lets ErrorMessageRules
 * choose a response, and carryOut shows its boxes before reconnect touches the connection. A
 * failure during the reconnect comes back through AppException, with reconnecting_ stopping a
 * second round. The handler, its installed flag and the two connection pointers are shared by the
 * whole process.
 */
#include "errors/TfrmAppException.h"
#include "core/Errors.h"
#include "core/OutOfMemory.h"
#include "dialogs/DialogService.h"
#include "errors/ConnectionAccess.h"
#include "errors/DebuggerFlag.h"
#include "errors/ErrorMessageRules.h"
#include "errors/ErrorResponse.h"
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vx {

namespace {

// The one handler of the run, created at the first installation and kept
// until the program ends.
std::unique_ptr<TfrmAppException>& handlerObject()
{
    static std::unique_ptr<TfrmAppException> object;
    return object;
}

// Separate from the object, so uninstall() only hides the handler and a later installation brings
// the same instance back.
bool g_installed = false;
// Takes precedence over g_dataModule while set. Neither pointer owns its object, so whoever sets
// one must clear it before the object goes.
ConnectionAccess* g_access = nullptr;
ConnectionAccess* g_dataModule = nullptr;

// Nothing to reconnect: no data module has been created.
class NoConnection : public ConnectionAccess {
public:
    bool available() override { return false; }
    QString parametersText() override { return {}; }
    QStringList secrets() override { return {}; }
    void close() override {}
    void open() override {}
};

// Falls back to an object whose available() is false, so callers get a valid reference and
// reconnect() simply stops there.
ConnectionAccess& connectionAccess()
{
    static NoConnection none;
    if (g_access)
        return *g_access;
    return g_dataModule ? *g_dataModule : none;
}

const char* const kUnknownError = "Erro desconhecido.";

// The platform's plain error box, used while no handler is installed.
void showPlainBox(const std::exception& e)
{
    MessageBoxRequest r;
    r.text = QString::fromStdString(OutOfMemory::describe(e));
    if (r.text.isEmpty())
        r.text = QString::fromUtf8(kUnknownError);
    r.icon = MsgIcon::Error;
    r.applicationStyle = true;
    dialogs().message(r);
}

// An exception leaving a noexcept function would end the program, so failures of the handler or
// the dialog service stop here.
void dispatch(const std::exception& e) noexcept
{
    try {
        if (TfrmAppException* handler = TfrmAppException::instance())
            handler->AppException(e);
        else
            showPlainBox(e);
    } catch (...) {
        // Showing the error failed as well; nothing sensible is left to do,
        // and the event loop must go on.
    }
}

} // namespace

TfrmAppException* TfrmAppException::instance()
{
    return g_installed ? handlerObject().get() : nullptr;
}

void TfrmAppException::INSTALA_APP_EXCEPTION()
{
    auto& object = handlerObject();
    if (!object)
        object.reset(new TfrmAppException());
    g_installed = true;
}

void TfrmAppException::uninstall()
{
    g_installed = false;
}

void TfrmAppException::setConnectionAccess(ConnectionAccess* access)
{
    g_access = access;
}

void TfrmAppException::setDataModuleConnection(ConnectionAccess* access)
{
    g_dataModule = access;
}

QString TfrmAppException::maskedParameters(const QString& parameters, const QStringList& secrets)
{
    QStringList ordered = secrets;
    // QString() equals any empty string, so null and empty secrets both go.
    ordered.removeAll(QString());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    // Marks are gathered on the unchanged text before anything is replaced. In "Password=ana1" the
    // secrets "ana1" and "ana" both mark from index 9; together they cover 9 to 12, and the result
    // is "Password=" followed by one mask.
    std::vector<bool> hidden(static_cast<size_t>(parameters.size()), false);
    for (const QString& secret : ordered) {
        // The search resumes one character on, not after the match, so self-overlapping matches
        // count: "aa" in "aaa" is found at 0 and 1 and hides all three characters.
        for (qsizetype at = parameters.indexOf(secret, 0, Qt::CaseSensitive); at >= 0;
             at = parameters.indexOf(secret, at + 1, Qt::CaseSensitive))
            std::fill_n(hidden.begin() + at, secret.size(), true);
    }

    const QString stars = QStringLiteral("***********");
    QString masked;
    masked.reserve(parameters.size());
    for (qsizetype i = 0; i < parameters.size();) {
        if (!hidden[static_cast<size_t>(i)]) {
            masked += parameters.at(i++);
            continue;
        }
        // A hidden run gives the same mask whatever its length, so the length of a secret does not
        // show either.
        masked += stars;
        while (i < parameters.size() && hidden[static_cast<size_t>(i)])
            ++i;
    }
    return masked;
}

bool TfrmAppException::fromDatabaseLayer(const std::exception& E)
{
    // The pointer form of the cast gives null instead of throwing, and classes derived from
    // DatabaseError match too.
    return dynamic_cast<const DatabaseError*>(&E) != nullptr;
}

void TfrmAppException::AppException(const std::exception& E)
{
    const ErrorKind kind = errorKindOf(E);
    // Running out of memory is said in Portuguese ("Memória insuficiente
    // para ..."), never as the library's "std::bad_alloc".
    const QString message = QString::fromStdString(OutOfMemory::describe(E));
    // The debugger is asked about only for memory access errors; for other kinds the flag is
    // false.
    const bool debugger = kind == ErrorKind::MemoryAccess && DebuggerFlag::attached();
    ErrorResponse response = ErrorMessageRules::decide(kind, message, debugger);
    // The reconnect still happens for such an error, only without the parameter box.
    if (response.reconnect == ErrorResponse::Reconnect::WithParameters && !fromDatabaseLayer(E))
        response.reconnect = ErrorResponse::Reconnect::Plain;
    carryOut(response);
}

void TfrmAppException::carryOut(const ErrorResponse& response)
{
    for (const MessageBoxRequest& box : response.boxes)
        dialogs().message(box);
    // The boxes are already out at this point, so an error raised during a reconnect is still
    // shown.
    if (response.reconnect == ErrorResponse::Reconnect::None || reconnecting_)
        return;
    reconnect(response.reconnect == ErrorResponse::Reconnect::WithParameters);
}

void TfrmAppException::reconnect(bool showParameters)
{
    ConnectionAccess& connection = connectionAccess();
    if (!connection.available())
        return;

    // Declared outside the try block, so the flag is still true while the catch blocks below call
    // AppException, and it is cleared on every way out, even if they throw.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Guard() { flag = false; }
    } guard(reconnecting_);

    // A connection that cannot be re-opened (server still unreachable) raises
    // again: its message is shown once, without another reconnect, and the
    // program stays usable with the connection closed.
    try {
        if (showParameters) {
            ErrorResponse parameters;
            parameters.show(maskedParameters(connection.parametersText(), connection.secrets()));
            // reconnecting_ is already true, so this call shows the box and returns without
            // entering reconnect() again.
            carryOut(parameters);
        }
        connection.close();
        connection.open();
    } catch (const std::exception& e) {
        AppException(e);
    } catch (...) {
        AppException(std::runtime_error(kUnknownError));
    }
}

void handleUncaughtException(std::exception_ptr error)
{
    // Rethrowing a null exception pointer is undefined behaviour.
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        dispatch(e);
    } catch (...) {
        dispatch(std::runtime_error(kUnknownError));
    }
}

} // namespace vx
