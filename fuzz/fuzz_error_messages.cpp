// Arbitrary message texts of every error kind through the application
// exception handler: the first byte picks the kind, the rest is the message
// (any bytes, not necessarily UTF-8). The handler must show at least one box,
// never throw, and never let the configured password through in a box.
#include "FuzzInput.h"
#include "core/Errors.h"
#include "errors/ConnectionAccess.h"
#include "errors/TfrmAppException.h"
#include <stdexcept>

namespace {

const QString kPassword = QStringLiteral("s3gr3d0-fuzz");

class FakeConnection : public vx::ConnectionAccess {
public:
    bool available() override { return true; }
    QString parametersText() override
    {
        return QStringLiteral("user_name=KORUDBA8\r\npassword=") + kPassword + QStringLiteral("\r\nlc_ctype=WIN1252");
    }
    QStringList secrets() override { return {QStringLiteral("KORUDBA8"), kPassword}; }
    void close() override {}
    void open() override
    {
        if (++opens % 3 == 0)
            throw vx::ConnectionError("Unable to complete network request to host \"localhost\".");
    }
    int opens = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vx::fuzz::QuietDialogs* quiet = new vx::fuzz::QuietDialogs;
    static FakeConnection* connection = [] {
        auto* c = new FakeConnection;
        vx::TfrmAppException::INSTALA_APP_EXCEPTION();
        vx::TfrmAppException::setConnectionAccess(c);
        return c;
    }();
    (void)connection;
    if (size == 0)
        return 0;
    quiet->service.clear();
    const std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::exception_ptr error;
    switch (data[0] % 6) {
    case 0: error = std::make_exception_ptr(vx::ConnectionError(message)); break;
    case 1:
        if (size % 2)
            error = std::make_exception_ptr(vx::DatabaseError(message));
        else
            error = std::make_exception_ptr(vx::DatasetError(message));
        break;
    case 2: error = std::make_exception_ptr(vx::ConversionError(message)); break;
    case 3: error = std::make_exception_ptr(vx::AccessViolation(message)); break;
    case 4: error = std::make_exception_ptr(vx::AppError(message)); break;
    default: error = std::make_exception_ptr(std::runtime_error(message)); break;
    }
    vx::handleUncaughtException(error);
    // The password shows only if the message itself carried it.
    if (message.find(kPassword.toStdString()) == std::string::npos)
        for (const QString& text : quiet->service.messageTexts())
            if (text.contains(kPassword))
                __builtin_trap();
    return 0;
}
