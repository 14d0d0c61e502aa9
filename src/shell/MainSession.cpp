/*
 * Builds the session's objects inside one try block; after a failure the ones already made stay
 * alive until the session itself is destroyed.
 */
#include "shell/MainSession.h"
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "errors/TfrmAppException.h"
#include "shell/FrmCompara.h"

namespace vx {

// Defined here, where the held types are complete, because unique_ptr must be able to delete them.
MainSession::MainSession() = default;
MainSession::~MainSession() = default;

bool MainSession::open()
{
    try {
        dm_ = std::make_unique<TDM>();
        handlerConnection_ = std::make_unique<DataModuleConnection>(*dm_);
        main_ = std::make_unique<TFrmCompara>();
        return true;
    } catch (...) {
        handleUncaughtException(std::current_exception());
        return false;
    }
}

} // namespace vx
