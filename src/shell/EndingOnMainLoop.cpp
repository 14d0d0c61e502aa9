#include "shell/EndingOnMainLoop.h"
#include "core/EndableWait.h"
#include "os/EndingRequests.h"
#include <QCoreApplication>
#include <QMetaObject>

namespace vx {

EndingOnMainLoop::EndingOnMainLoop(QObject* parent)
    : QObject(parent)
{
    os::EndingRequests::start([this](const os::EndingRequest& request) {
        int none = 0;
        if (!requested_.compare_exchange_strong(none, request.exitStatus) || EndableWait::underWay())
            os::EndingRequests::endAtOnce(request);
        // Leaves every loop of the main thread: a box waiting for an answer
        // returns as cancelled, the main loop ends at its next pass.
        const int status = request.exitStatus;
        QMetaObject::invokeMethod(
            this, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    });
}

EndingOnMainLoop::~EndingOnMainLoop()
{
    // From here on a request ends the process at once.
    os::EndingRequests::start({});
    os::EndingRequests::finished();
}

} // namespace vx
