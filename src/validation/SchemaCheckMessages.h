#pragma once
// The texts of the schema check: the box that tells what it found, and its
// questions and notices, as the windows show them and the command line
// prints them (caption "Atenção" unless said otherwise).
#include "dialogs/DialogService.h"
#include "validation/SchemaCheckOutcome.h"
#include <QString>
#include <optional>

namespace vx {

class SchemaCheckMessages {
public:
    // The box of a file refused: missing (a warning), or invalid (a
    // system-modal warning with line, position and cause, and every error
    // found in its details). Nothing for a file that passed.
    static std::optional<MessageBoxRequest> ofOutcome(const SchemaCheckOutcome& outcome);

    static QString fileMissing();
    // The question whether to validate a current-account file.
    static QString validationQuestion();
    // Before the schema file is asked for, and once none was given.
    static QString locateSchema(const QString& missing);
    static QString noSchemaGiven();
    // The schema collection could not be made: the download question when
    // the validation component is missing, a download address that is not
    // one, and the failure itself (captioned with the application's title,
    // failureCaption, in the application's plain style).
    static QString downloadQuestion();
    static QString notAWebAddress(const QString& address);
    static QString failure(const QString& message);
    static QString failureCaption();
};

} // namespace vx
