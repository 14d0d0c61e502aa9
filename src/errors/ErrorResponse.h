#pragma once
// What the exception handler does for one error: the boxes to show, in order,
// and whether the database connection is then closed and re-opened.
#include "dialogs/DialogService.h"
#include <vector>

namespace vx {

class ErrorResponse {
public:
    enum class Reconnect {
        None,
        Plain,          // close and re-open the connection
        WithParameters, // first show the connection's (masked) parameter list
    };

    std::vector<MessageBoxRequest> boxes;
    Reconnect reconnect = Reconnect::None;
    // Which rule chose the response, for the tests and for reading a trace:
    // "vendor", "text:1".."text:22", "other:1".."other:4", "conversion",
    // "memory", "memory:silent".
    QString rule;

    void show(const QString& text, MsgIcon icon = MsgIcon::Information,
              const QString& caption = QStringLiteral("Atenção"));
};

} // namespace vx
