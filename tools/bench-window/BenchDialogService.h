#pragma once
// The desktop program's dialog service, unattended, for the benchmark: every
// message box is shown and answered with its default, except the
// current-account window's question whether to validate the file, answered
// "Sim" when the file is to be validated (so the insertion does what
// xmllint's check of the same file does). The text of every box shown is
// handed to a hook. On request it also tells, on standard error, when each
// caption of the wait dialog came, to see where the time goes.
#include "shell/QtDialogService.h"
#include <QElapsedTimer>
#include <functional>

namespace vx {

class BenchDialogService : public QtDialogService {
public:
    BenchDialogService(bool validate, std::function<void(const MessageBoxRequest&, MsgAnswer)> onMessage);

    MsgAnswer message(const MessageBoxRequest& request) override;
    void waitShow(const QString& caption) override;
    void waitCaption(const QString& caption) override;
    void waitClose() override;

    // From now on, each wait caption is told with its time since this call.
    void tellCaptionsFromNow();

private:
    void tellCaption(const QString& caption);

    bool validate_;
    std::function<void(const MessageBoxRequest&, MsgAnswer)> onMessage_;
    QElapsedTimer captionClock_;
};

} // namespace vx
