#pragma once
// The data module: the one place where the program meets the accounting
// system's Firebird database and the AUDESP settings. It only reads the
// database; nothing here writes to CADCLI, LOGO or CONPLA_TCE.
#include "data/ConplaRow.h"
#include "data/XsdBaseNames.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class FbConnection;

// The schema base names (XSD_PPA_INICIAL, ...) are its own fields, set by the
// before-connect step.
class TDM : public XsdBaseNames {
public:
    TDM();
    ~TDM();

    // The one instance (component name "DM"); null before creation.
    static TDM* instance();

    // --- the connection "Conexao" -------------------------------------------
    // Opens it; runs CRSQLConnection1BeforeConnect first. Raises ConnectionError
    // (Firebird's status texts, one per line) when the database cannot be opened.
    void openConnection();
    void closeConnection();
    bool connected() const;
    void rollback(); // rolls back the current transaction, if any
    // The connection's parameter list, one "Name=Value" per line, lines joined
    // by "\r\n" (the password included: the error handler masks it).
    QString connectionParamsText() const;
    void CRSQLConnection1BeforeConnect();
    FbConnection& Conexao();

    // --- CDSCLIENTE (CADCLI, first row is the entity) ------------------------
    void closeCliente();
    void openCliente(); // opens the connection when closed
    bool clienteActive() const;
    QString clienteField(const QString& name) const; // "" when no row / not open

    // --- LOGO -----------------------------------------------------------------
    QByteArray logoImage(); // image data of the first row ("" when none)

    // --- CdsConpla (CONPLA_TCE) -------------------------------------------------
    // Re-queries the chart for one account code, through a prepared statement
    // with the code as a parameter (prepared once, re-executed).
    ConplaRow lookupConpla(const std::string& balco);

    // --- AUDESP settings --------------------------------------------------------
    QString RETORNA_CAMINHO_AUDESP();
    // What RETORNA_CAMINHO_AUDESP returns when it need not ask the user (an
    // empty text without AUDESP.INI, or the stored folder that exists);
    // nothing when it would ask for the folder. Shows nothing.
    std::optional<QString> schemaFolderWithoutAsking() const;

    QString ANO_BASE;

    // Every user name and password the process knows (those the connection
    // was last opened with, the current settings, the environment's), for the
    // error handler to mask. Never raises.
    QStringList secrets() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Shorthand for TDM::instance().
inline TDM* DM()
{
    return TDM::instance();
}

} // namespace vx
