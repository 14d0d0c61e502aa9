#pragma once
// The schema check of an AUDESP file, shared by both comparison windows:
// Valida_xml (steps 1 to 11) and NAME (the namespace of the file's document element). Only the
// current-account window asks for confirmation before validating. The check
// shows nothing: it says what it found (SchemaCheckOutcome) and asks its
// questions of the SchemaCheckChoices it is given.
#include "validation/ParseError.h"
#include "validation/SchemaCheckChoices.h"
#include "validation/SchemaCheckOutcome.h"
#include "validation/SchemaPlace.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class SchemaCollection;

class SchemaCheck {
public:
    // Makes the collection that a file naming a schema is validated against.
    // It may raise: the check then has the failure told (collectionFailed)
    // and gives up with that error.
    using CollectionMaker = std::function<std::unique_ptr<SchemaCollection>()>;

    // `doc` is the window's XML document; `askConfirmation` is true for the
    // current-account window; `place` says where the official schemas are.
    // Without `makeCollection`, the schemas are read into libxml2's schema
    // collection (libxml2Collection).
    SchemaCheck(XmlDocument& doc, bool askConfirmation, SchemaPlace place, CollectionMaker makeCollection = {});
    ~SchemaCheck();

    // Checks the file at `Caminho`, asking `choices` on its way. A file that
    // is not well-formed before its document element, or whose schema cannot
    // be read, raises (AppError); so does a check the user stops
    // (OperationCancelled, when `cancellable`).
    SchemaCheckOutcome Valida_xml(const QString& Caminho, SchemaCheckChoices& choices);
    static QString NAME(const QString& nomeDoArquivo);
    // The schema file Valida_xml would validate a file against without
    // asking anyone: empty for a file that names no schema; nothing when the
    // file, its schema or the schemas' folder cannot be found without asking.
    static std::optional<QString> schemaWithoutAsking(const QString& Caminho, const SchemaPlace& place);

    // The schema Valida_xml would add for a file without asking anyone.
    struct SchemaLookup {
        enum class State {
            Found,       // `file` is the schema
            NoReference, // the file names no schema
            Missing,     // the schema it names is not there; `missing` is what would be asked for
            Unknown,     // the file could not be opened or read up to its schema reference
        } state = State::Unknown;
        QString file;
        QString missing;
    };
    static SchemaLookup lookUpSchema(const QString& Caminho, const SchemaPlace& place);

    // The result of the last validating load (errorCode 0 when valid or not run).
    const ParseError& parseError() const;

    // A new, empty schema collection read with libxml2.
    static std::unique_ptr<SchemaCollection> libxml2Collection();

    // The validating parse runs as a long step on a worker (LongStep), the
    // wait dialog telling how far it has got as "<progressAction>: ..."; the
    // caller may change the action once the schema is chosen (schemaChosen).
    QString progressAction = QStringLiteral("Validando");
    // The wait dialog offers "Cancelar" during the validating parse: the
    // check then raises OperationCancelled, and what the reading along it
    // made is the caller's to let go.
    bool cancellable = false;
    // Called when the file is about to be validated (after every question).
    std::function<void()> beforeValidation;
    // Then called with the schema file the file is validated against (empty
    // when none: only being well-formed is checked), so that the user can be
    // told which schema validated it.
    std::function<void(const QString& schemaFile)> schemaChosen;
    // When set, the check's parse also hands the file's elements to this
    // visitor, which reads the file as it is checked (see
    // ValidatingReader::readWith), on the worker; what it read of a file
    // found invalid is the caller's to let go.
    XmlWalkVisitor* readWith = nullptr;
    // Told what that visitor raised during the parse (see
    // ValidatingReader::readingFailure).
    std::function<void(std::exception_ptr failure)> readingFailed;
    // When set, asked first with the file's path and the schema file it is
    // validated against (empty: none): the result of a check of that file
    // already run elsewhere, or nothing (the check then runs here).
    std::function<std::optional<XmlValidationResult>(const std::string& path, const std::string& schemaFile)>
        checkedBefore;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vx
