/*
 * Builds the Portuguese texts of the schema check and, for a refused file, the whole message box.
 * ofOutcome maps the outcome's kind to a box or to nothing; the other functions return bare text
 * for the caller to show. Nothing is displayed or stored here, so the calls may come in any order.
 */
#include "validation/SchemaCheckMessages.h"
#include "xml/ValidatingReader.h"
#include <QCoreApplication>

namespace vx {

std::optional<MessageBoxRequest> SchemaCheckMessages::ofOutcome(const SchemaCheckOutcome& outcome)
{
    MessageBoxRequest r;
    r.icon = MsgIcon::Warning;
    switch (outcome.kind) {
    case SchemaCheckOutcome::Kind::Valid:
    // A file deliberately left unvalidated is treated like a valid one: no box, so no warning.
    case SchemaCheckOutcome::Kind::NotValidated: return std::nullopt;
    // Returns before the error is read, since it is filled only for Invalid.
    case SchemaCheckOutcome::Kind::FileMissing: r.text = fileMissing(); return r;
    case SchemaCheckOutcome::Kind::Invalid: break;
    }
    const ParseError& e = outcome.error;
    // The text carries the one main error, its parts separated by carriage returns; the full list
    // goes into the details, one error per line.
    r.text = QStringLiteral("Arquivo inválido! \rLINHA:") + QString::number(e.line) + QStringLiteral("\r")
        + QStringLiteral("CARACTER NA POSIÇÃO:") + QString::number(e.linepos - 2) + QStringLiteral("\r")
        + QStringLiteral("CAUSA DO ERRO:") + e.reason + e.srcText;
    r.systemModal = true;
    QStringList details = e.allErrors;
    // A list that has reached the limit gets a closing note, so the reader does not take it for
    // the complete set of faults.
    if (details.size() >= static_cast<qsizetype>(ValidatingReader::maxIssues))
        details << QStringLiteral("(a validação parou após %1 erros)").arg(ValidatingReader::maxIssues);
    r.details = details.join(QLatin1Char('\n'));
    return r;
}

QString SchemaCheckMessages::fileMissing()
{
    return QStringLiteral("Arquivo Xml não Encontrado!");
}

QString SchemaCheckMessages::validationQuestion()
{
    return QStringLiteral("Deseja efetuar a validação do arquivo?\rEste processo pode ser demorado!!!!");
}

QString SchemaCheckMessages::locateSchema(const QString& missing)
{
    return QStringLiteral("Localize o ARQUIVOXSD ") + missing;
}

QString SchemaCheckMessages::noSchemaGiven()
{
    return QStringLiteral("Nenhum arquivo de esquema XSD foi informado: o arquivo não será validado pelo esquema, "
                          "apenas verificado como XML bem formado.");
}

QString SchemaCheckMessages::downloadQuestion()
{
    return QStringLiteral("É necessário instalar o MSXML6 para que o sistema consiga fazer a validação! "
                          "Deseja efetuar o download agora?");
}

QString SchemaCheckMessages::notAWebAddress(const QString& address)
{
    return QStringLiteral("O endereço de download configurado não é um endereço da web válido: ") + address;
}

QString SchemaCheckMessages::failure(const QString& message)
{
    return QStringLiteral("O seguinte erro ocorreu:") + message;
}

QString SchemaCheckMessages::failureCaption()
{
    const QString name = QCoreApplication::applicationName();
    // When Qt has no application name set, a fixed title keeps the caption from being blank.
    return name.isEmpty() ? QStringLiteral("Verixan") : name;
}

} // namespace vx
