#pragma once
// What the schema check asks in its middle, one question each. The windows
// ask the user (SchemaCheckDialogs); the command line answers from its
// options. Whoever answers also tells what follows from the answer, at once,
// in the check's order.
#include <QString>
#include <optional>

namespace vx {

class SchemaCheckChoices {
public:
    virtual ~SchemaCheckChoices() = default;

    // Validate this current-account file against its schema (a long step)?
    // No: it is only read through once for being well-formed.
    virtual bool validateFile() = 0;
    // The schema a file needs is not there (`missing`: the path expected, or
    // the reference as the file writes it): the schema file located instead,
    // or nothing when none is given. The check then goes on with no schema,
    // which tests only that the file is well-formed; the user is told so.
    virtual std::optional<QString> locateSchema(const QString& missing) = 0;
    // The schema collection could not be made (`failure`, the error's
    // message); the check raises that error once this returns.
    // `componentMissing`: the validation component is not installed, and its
    // installer is offered for download (DownloadAddress) before the failure
    // is told.
    virtual void collectionFailed(const QString& failure, bool componentMissing) = 0;
};

} // namespace vx
