#include "validation/SchemaCheck.h"
#include "xml/XmlIssueLead.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "dialogs/DialogService.h"
#include "dialogs/LongStep.h"
#include "ini/IniFile.h"
#include "xml/XmlPrologReader.h"
#include "validation/SchemaSelection.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <utility>

namespace vx {

namespace {

const QString kDownloadDefault = QStringLiteral("http://www.norvale.com.br/koru8/msxml6.msi");

void warn(const QString& text)
{
    MessageBoxRequest r;
    r.text = text;
    r.icon = MsgIcon::Warning;
    dialogs().message(r);
}

// The address of the validation component's installer: a setting.
QString downloadAddress()
{
    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("VERIXAN.INI"));
    return ini.readString(QStringLiteral("AUDESP"), QStringLiteral("DownloadMSXML"), kDownloadDefault);
}

// Only web addresses are handed to the desktop: a setting must not be able to
// make the program open a local file or another kind of handler.
void openDownload()
{
    const QString address = downloadAddress();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        warn(QStringLiteral("O endereço de download configurado não é um endereço da web válido: ") + address);
        return;
    }
    dialogs().openUrl(address);
}

QString applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Verixan") : name;
}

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
    QString filter;
    ParseError parseError;

    Impl(XmlDocument& d, bool ask, SchemaPlace where, CollectionMaker make)
        : doc(d)
        , askConfirmation(ask)
        , place(std::move(where))
        , makeCollection(std::move(make))
    {}

    std::unique_ptr<SchemaCollection> createCollection();
    void requireWellFormed(const QString& Caminho, const SchemaCheck& check);
    XmlValidationResult validate(const QString& Caminho, const SchemaCollection* schemas, const SchemaCheck& check);
    QString chooseAndAdd(SchemaCollection& schemas, const QString& ns, const QString& reference,
                         const QString& folder);
    QString askForSchema(SchemaCollection& schemas, const QString& ns);
    void fillParseError(const XmlValidationResult& result);
};

SchemaCheck::SchemaCheck(XmlDocument& doc, bool askConfirmation, SchemaPlace place, CollectionMaker makeCollection)
    : d(std::make_unique<Impl>(doc, askConfirmation, std::move(place), std::move(makeCollection)))
{}
SchemaCheck::~SchemaCheck() = default;

const QString& SchemaCheck::opFileFilter() const
{
    return d->filter;
}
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

std::unique_ptr<SchemaCollection> SchemaCheck::Impl::createCollection()
{
    try {
        std::unique_ptr<SchemaCollection> made = makeCollection ? makeCollection() : libxml2Collection();
        if (!made)
            throw AppError("A coleção de esquemas XSD não foi criada.");
        return made;
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (message.toUpper().contains(QLatin1String("CLASSE"))) {
            MessageBoxRequest q;
            q.text = QStringLiteral("É necessário instalar o MSXML6 para que o sistema consiga fazer a validação! "
                                    "Deseja efetuar o download agora?");
            q.buttons = MsgButtons::YesNo;
            q.defaultAnswer = MsgAnswer::No;
            if (dialogs().message(q) == MsgAnswer::Yes)
                openDownload();
        }
        MessageBoxRequest r;
        r.text = QStringLiteral("O seguinte erro ocorreu:") + message;
        r.caption = applicationTitle();
        r.applicationStyle = true;
        dialogs().message(r);
        if (dynamic_cast<const AppError*>(&e))
            throw;
        throw AppError(e.what());
    }
}

QString SchemaCheck::Impl::askForSchema(SchemaCollection& schemas, const QString& ns)
{
    struct FilterReset {
        QString& f;
        ~FilterReset() { f.clear(); }
    } reset{filter};
    filter = QStringLiteral("*.XSD");
    const std::optional<QString> chosen = dialogs().openFile(filter, QString());
    filter.clear();
    if (chosen && !chosen->isEmpty()) {
        schemas.add(utf8(ns), utf8(*chosen));
        return *chosen;
    }
    // Cancelled: the check goes on with no schema, which tests only that the
    // file is well-formed XML. The user is told once, so that a file that
    // passes is not taken as checked against the schema.
    warn(QStringLiteral("Nenhum arquivo de esquema XSD foi informado: o arquivo não será validado pelo esquema, "
                        "apenas verificado como XML bem formado."));
    return {};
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

QString SchemaCheck::Impl::chooseAndAdd(SchemaCollection& schemas, const QString& ns, const QString& reference,
                                        const QString& folder)
{
    QString missing;
    const QString file = schemaFileFor(reference, folder, place.names, missing);
    if (!file.isEmpty()) {
        schemas.add(utf8(ns), utf8(file));
        return file;
    }
    warn(QStringLiteral("Localize o ARQUIVOXSD ") + missing);
    return askForSchema(schemas, ns);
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

QString SchemaCheck::validationQuestion()
{
    return QStringLiteral("Deseja efetuar a validação do arquivo?\rEste processo pode ser demorado!!!!");
}

bool SchemaCheck::Valida_xml(const QString& Caminho)
{
    d->parseError = ParseError();
    if (xmlFileMissing(Caminho)) {
        warn(QStringLiteral("Arquivo Xml não Encontrado!"));
        return false;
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
    QString schemaFile;
    if (!reference.isEmpty()) {
        schemas = d->createCollection();
        schemaFile = d->chooseAndAdd(*schemas, ns, reference, folder);
    }

    if (d->askConfirmation) {
        bool validate = false;
        if (confirmValidation) {
            validate = confirmValidation();
        } else {
            MessageBoxRequest q;
            q.text = validationQuestion();
            q.buttons = MsgButtons::YesNo;
            q.defaultAnswer = MsgAnswer::No;
            validate = dialogs().message(q) == MsgAnswer::Yes;
        }
        if (!validate) {
            d->requireWellFormed(Caminho, *this);
            return true;
        }
    }

    if (beforeValidation)
        beforeValidation();
    if (schemaChosen)
        schemaChosen(schemaFile);
    XmlValidationResult result;
    {
        WaitGuard wait(QStringLiteral("Validando..."));
        // A check already run ahead for this file and schema is taken as it is.
        result = d->validate(Caminho, schemas.get(), *this);
    }
    d->fillParseError(result);
    if (d->parseError.errorCode == 0)
        return true;

    MessageBoxRequest r;
    r.text = QStringLiteral("Arquivo inválido! \rLINHA:") + QString::number(d->parseError.line) + QStringLiteral("\r")
        + QStringLiteral("CARACTER NA POSIÇÃO:") + QString::number(d->parseError.linepos - 2) + QStringLiteral("\r")
        + QStringLiteral("CAUSA DO ERRO:") + d->parseError.reason + d->parseError.srcText;
    r.icon = MsgIcon::Warning;
    r.systemModal = true;
    QStringList details = d->parseError.allErrors;
    if (details.size() >= static_cast<qsizetype>(ValidatingReader::maxIssues))
        details << QStringLiteral("(a validação parou após %1 erros)").arg(ValidatingReader::maxIssues);
    r.details = details.join(QLatin1Char('\n'));
    dialogs().message(r);
    return false;
}

} // namespace vx
