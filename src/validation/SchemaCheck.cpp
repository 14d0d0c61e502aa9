#include "validation/SchemaCheck.h"
#include "xml/XmlIssueLead.h"
#include "core/Errors.h"
#include "dialogs/DialogService.h"
#include "dialogs/LongStep.h"
#include "xml/XmlPrologReader.h"
#include "validation/SchemaSelection.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <QFileInfo>
#include <utility>

namespace vx {

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// A path that names nothing, or a folder, has no XML file to check.
bool xmlFileMissing(const QString& Caminho)
{
    const QFileInfo info(Caminho);
    return !info.exists() || info.isDir();
}

} // namespace

struct SchemaCheck::Impl {
    XmlDocument& doc;
    bool askConfirmation;
    SchemaPlace place;
    CollectionMaker makeCollection;
    ParseError parseError;

    Impl(XmlDocument& d, bool ask, SchemaPlace where, CollectionMaker make)
        : doc(d)
        , askConfirmation(ask)
        , place(std::move(where))
        , makeCollection(std::move(make))
    {}

    std::unique_ptr<SchemaCollection> createCollection(SchemaCheckChoices& choices);
    void requireWellFormed(const QString& Caminho, const SchemaCheck& check);
    XmlValidationResult validate(const QString& Caminho, const SchemaCollection* schemas, const SchemaCheck& check);
    void chooseAndAdd(SchemaCollection& schemas, const QString& ns, const QString& reference, const QString& folder,
                      SchemaCheckChoices& choices, SchemaCheckOutcome& outcome);
    void fillParseError(const XmlValidationResult& result);
};

SchemaCheck::SchemaCheck(XmlDocument& doc, bool askConfirmation, SchemaPlace place, CollectionMaker makeCollection)
    : d(std::make_unique<Impl>(doc, askConfirmation, std::move(place), std::move(makeCollection)))
{}
SchemaCheck::~SchemaCheck() = default;

const ParseError& SchemaCheck::parseError() const
{
    return d->parseError;
}

std::unique_ptr<SchemaCollection> SchemaCheck::libxml2Collection()
{
    return std::make_unique<SchemaCollection>();
}

QString SchemaCheck::NAME(const QString& nomeDoArquivo)
{
    // The namespace the parser puts the document element in, whatever the
    // order, prefixes, quotes or encoding of the declarations.
    return QString::fromStdString(XmlPrologReader::read(utf8(nomeDoArquivo)).rootNamespace);
}

std::unique_ptr<SchemaCollection> SchemaCheck::Impl::createCollection(SchemaCheckChoices& choices)
{
    try {
        std::unique_ptr<SchemaCollection> made = makeCollection ? makeCollection() : libxml2Collection();
        if (!made)
            throw AppError("A coleção de esquemas XSD não foi criada.");
        return made;
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        choices.collectionFailed(message, message.toUpper().contains(QLatin1String("CLASSE")));
        if (dynamic_cast<const AppError*>(&e))
            throw;
        throw AppError(e.what());
    }
}

// The schema file a file's reference leads to without asking anyone: the
// official schema of its kind when the schemas' folder holds it (a file does
// not choose its own validator: a reference naming a lax or outdated schema
// that happens to exist is not used then), else the reference itself when it
// names a file (relative to the current folder; the collection refuses
// anything that is not a regular file). Empty otherwise, with `missing` set
// to the name the user is asked to locate.
static QString schemaFileFor(const QString& reference, const QString& folder, const XsdBaseNames& names,
                             QString& missing)
{
    QString expected;
    if (const SchemaSelection::Row* row = SchemaSelection::match(reference)) {
        expected = SchemaSelection::expectedPath(*row, folder, names);
        if (QFileInfo::exists(expected))
            return expected;
    }
    if (QFileInfo::exists(reference))
        return reference;
    missing = expected.isEmpty() ? reference : expected;
    return {};
}

void SchemaCheck::Impl::chooseAndAdd(SchemaCollection& schemas, const QString& ns, const QString& reference,
                                     const QString& folder, SchemaCheckChoices& choices, SchemaCheckOutcome& outcome)
{
    QString missing;
    const QString file = schemaFileFor(reference, folder, place.names, missing);
    if (!file.isEmpty()) {
        schemas.add(utf8(ns), utf8(file));
        outcome.schema = SchemaCheckOutcome::Schema::Found;
        outcome.schemaFile = file;
        return;
    }
    outcome.missing = missing;
    const std::optional<QString> located = choices.locateSchema(missing);
    if (!located || located->isEmpty()) {
        // The check goes on with no schema, which tests only that the file
        // is well-formed.
        outcome.schema = SchemaCheckOutcome::Schema::NotLocated;
        return;
    }
    schemas.add(utf8(ns), utf8(*located));
    outcome.schema = SchemaCheckOutcome::Schema::Located;
    outcome.schemaFile = *located;
}

SchemaCheck::SchemaLookup SchemaCheck::lookUpSchema(const QString& Caminho, const SchemaPlace& place)
{
    SchemaLookup found;
    if (!place.known() || xmlFileMissing(Caminho))
        return found;
    try {
        XmlDocument doc;
        doc.loadFromFile(utf8(Caminho));
        const QString reference = QString::fromStdString(doc.schemaReference());
        if (reference.isEmpty()) {
            found.state = SchemaLookup::State::NoReference;
            return found;
        }
        found.file = schemaFileFor(reference, place.folder(), place.names, found.missing);
        found.state = found.file.isEmpty() ? SchemaLookup::State::Missing : SchemaLookup::State::Found;
    } catch (const std::exception&) {
        found = SchemaLookup(); // Valida_xml meets the same problem and says so
    }
    return found;
}

std::optional<QString> SchemaCheck::schemaWithoutAsking(const QString& Caminho, const SchemaPlace& place)
{
    // Only what Valida_xml would choose on its own: a file, schema or schema
    // folder it would have to ask for is left to it, which asks in its turn.
    if (!place.folderWithoutAsking)
        return std::nullopt;
    std::optional<QString> folder;
    try {
        folder = place.folderWithoutAsking();
    } catch (const std::exception&) {
        return std::nullopt; // Valida_xml meets the same problem and says so
    }
    if (!folder)
        return std::nullopt;
    SchemaPlace known = place;
    known.folder = [folder] { return *folder; };
    const SchemaLookup schema = lookUpSchema(Caminho, known);
    if (schema.state == SchemaLookup::State::Found)
        return schema.file;
    if (schema.state == SchemaLookup::State::NoReference)
        return QString();
    return std::nullopt;
}

void SchemaCheck::Impl::fillParseError(const XmlValidationResult& result)
{
    parseError = ParseError();
    if (result.valid())
        return;
    const XmlValidationIssue& first = result.issues.front();
    parseError.errorCode = first.code;
    parseError.line = first.line;
    parseError.linepos = first.column;
    // A Portuguese sentence first, then the validator's own detail.
    parseError.reason =
        QString::fromStdString(XmlIssueLead::withDetail(first.code, first.reason)) + QStringLiteral("\r\n");
    parseError.srcText = QString::fromStdString(first.srcText);
    for (const XmlValidationIssue& i : result.issues)
        // The position counted as the headline counts it ("CARACTER NA POSIÇÃO").
        parseError.allErrors << QStringLiteral("Linha %1, posição %2: %3")
                                    .arg(i.line)
                                    .arg(i.column - 2)
                                    .arg(QString::fromStdString(XmlIssueLead::of(i.code) + " " + i.reason));
}

// Without validation the file is still read through once for being
// well-formed, so that a file broken after its document element fails here,
// with the load's own message, and not in the middle of the reading.
void SchemaCheck::Impl::requireWellFormed(const QString& Caminho, const SchemaCheck& check)
{
    XmlValidationResult result;
    {
        WaitGuard wait(QStringLiteral("Carregando Arquivo..."));
        result = validate(Caminho, nullptr, check);
    }
    if (result.valid())
        return;
    const XmlValidationIssue& first = result.issues.front();
    std::string message = "Arquivo XML mal formado: " + utf8(Caminho) + "\r" + first.reason + "\rLinha "
        + std::to_string(first.line) + ", coluna " + std::to_string(first.column);
    if (!first.srcText.empty())
        message += ": " + first.srcText;
    throw AppError(message);
}

// The validating load, or the result of the check already run for this file
// and schema; the check's visitor, if any, reads the file along. The parse
// runs on a worker while this thread waits in the wait dialog.
XmlValidationResult SchemaCheck::Impl::validate(const QString& Caminho, const SchemaCollection* schemas,
                                                const SchemaCheck& check)
{
    const std::string path = utf8(Caminho);
    if (check.checkedBefore) {
        const std::string schemaFile = schemas && !schemas->empty() ? schemas->location() : std::string();
        if (std::optional<XmlValidationResult> before = check.checkedBefore(path, schemaFile))
            return std::move(*before);
    }
    XmlValidationResult result;
    std::exception_ptr readingFailure;
    LongStep::run({"validar o arquivo XML", check.cancellable}, [&](LongStep& step) {
        const auto report = step.progressOf(check.progressAction);
        ValidatingReader reader(schemas);
        reader.readWith(check.readWith);
        result = reader.validate(path, report);
        readingFailure = reader.readingFailure();
        // A cancel pressed at the very end still stops: nothing is kept yet.
        step.stopIfCancelled();
    });
    if (readingFailure && check.readingFailed)
        check.readingFailed(readingFailure);
    return result;
}

SchemaCheckOutcome SchemaCheck::Valida_xml(const QString& Caminho, SchemaCheckChoices& choices)
{
    d->parseError = ParseError();
    SchemaCheckOutcome outcome;
    if (xmlFileMissing(Caminho)) {
        outcome.kind = SchemaCheckOutcome::Kind::FileMissing;
        return outcome;
    }
    if (!d->place.known())
        throw AppError("O módulo de dados não foi criado: não há pasta nem nomes de esquemas XSD.");
    const QString folder = d->place.folder();

    {
        WaitGuard wait(QStringLiteral("Carregando Arquivo..."));
        if (QString::fromStdString(d->doc.fileName()) != Caminho || !d->doc.active())
            d->doc.loadFromFile(utf8(Caminho));
    }

    const QString ns = QString::fromStdString(d->doc.documentNamespace());
    const QString reference = QString::fromStdString(d->doc.schemaReference());
    std::unique_ptr<SchemaCollection> schemas;
    if (!reference.isEmpty()) {
        schemas = d->createCollection(choices);
        d->chooseAndAdd(*schemas, ns, reference, folder, choices, outcome);
    }

    if (d->askConfirmation && !choices.validateFile()) {
        d->requireWellFormed(Caminho, *this);
        outcome.kind = SchemaCheckOutcome::Kind::NotValidated;
        return outcome;
    }

    if (beforeValidation)
        beforeValidation();
    if (schemaChosen)
        schemaChosen(outcome.schemaFile);
    XmlValidationResult result;
    {
        WaitGuard wait(QStringLiteral("Validando..."));
        // A check already run ahead for this file and schema is taken as it is.
        result = d->validate(Caminho, schemas.get(), *this);
    }
    d->fillParseError(result);
    if (d->parseError.errorCode != 0) {
        outcome.kind = SchemaCheckOutcome::Kind::Invalid;
        outcome.error = d->parseError;
    }
    return outcome;
}

} // namespace vx
