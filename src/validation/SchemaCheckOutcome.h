#pragma once
// What the schema check of one file found, with the values its message
// needs. The check shows nothing: the windows and the command line tell it
// (SchemaCheckMessages).
#include "validation/ParseError.h"
#include <QString>

namespace vx {

struct SchemaCheckOutcome {
    enum class Kind {
        Valid,        // valid against `schemaFile`; with no schema, well-formed for the validating parser
        NotValidated, // the user chose not to validate it: only read through once for being well-formed
        FileMissing,  // no file at the path (or a folder)
        Invalid,      // the validating parse found faults: `error`
    } kind = Kind::Valid;

    // Where the schema the file is checked against came from (for a file
    // not validated, the one it would have been).
    enum class Schema {
        None,       // the file names no schema
        Found,      // `schemaFile`, found without asking
        Located,    // `schemaFile`, located by whoever was asked (`missing` was not there)
        NotLocated, // `missing` was not there and none was given
    } schema = Schema::None;

    QString schemaFile; // empty: only being well-formed was checked
    QString missing;    // the schema asked for (the expected path, or the reference as the file writes it)
    ParseError error;   // errorCode 0 unless Invalid

    // The file may be read: valid, or not to be validated.
    bool passed() const { return kind == Kind::Valid || kind == Kind::NotValidated; }
};

} // namespace vx
