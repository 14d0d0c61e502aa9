#pragma once
// The result of a validating load (in place of MSXML's parseError).
#include <QString>
#include <QStringList>

namespace vx {

struct ParseError {
    long errorCode = 0; // 0: valid
    long line = 0;
    long linepos = 0;      // the parser's column where the error was found
    QString reason;        // ends with a line break, so that srcText follows on its own line
    QString srcText;       // the text of the offending line
    QStringList allErrors; // every error found (up to a limit), "Linha L, coluna C: reason"
};

} // namespace vx
