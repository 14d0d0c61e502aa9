#pragma once
// What the desktop program runs on: the data module, the exception handler's
// access to its connection and the main window. They are made in that order
// and let go in the reverse one, so the windows go before the data module they
// read from. Start-up and the screenshot tool both start this way.
#include <memory>

namespace vx {

class DataModuleConnection;
class TDM;
class TFrmCompara;

class MainSession {
public:
    MainSession();
    ~MainSession();
    MainSession(const MainSession&) = delete;
    MainSession& operator=(const MainSession&) = delete;

    // Makes the three. Whatever fails is handed to the exception handler and
    // false is returned: nothing can run without them.
    bool open();
    TFrmCompara& mainWindow() { return *main_; }

private:
    std::unique_ptr<TDM> dm_;
    // From here the exception handler masks the data module's credentials
    // and mends its lost connection.
    std::unique_ptr<DataModuleConnection> handlerConnection_;
    std::unique_ptr<TFrmCompara> main_;
};

} // namespace vx
