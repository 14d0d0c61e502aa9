#pragma once
// The rules that turn an error (its kind and its message) into the Portuguese
// boxes the user sees. Pure: nothing is shown here and nothing reconnects; the
// handler carries out the response.
#include "core/Errors.h"
#include "errors/ErrorResponse.h"
#include <QString>

namespace vx {

class ErrorMessageRules {
public:
    // The response for an error of `kind` with `message`. `debuggerAttached`
    // decides whether a memory-access error is shown at all.
    static ErrorResponse decide(ErrorKind kind, const QString& message, bool debuggerAttached);

private:
    // The rules shared by connection-layer and dataset errors; `reconnect` is
    // how a lost connection is mended for this kind.
    static ErrorResponse textRules(const QString& message, ErrorResponse::Reconnect reconnect);
    static ErrorResponse otherRules(const QString& message);
    static ErrorResponse rangeRule(const QString& message);
    // The field name in "...Field 'NAME'...": from the second character after
    // "Field " up to the next apostrophe.
    static QString quotedFieldName(const QString& message);
};

} // namespace vx
