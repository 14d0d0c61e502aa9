/*
 * Owns the database connection and everything read through it: the entity's first row, the logo
 * and the chart lookup. Methods that read data call openConnection, which does nothing on an open
 * connection and otherwise refreshes the year, paths, credentials and schema names before opening.
 * Rows are copied out, so they outlive their cursors, while the prepared chart lookup must be
 * dropped whenever the connection changes. The schema folder methods work from an INI file and
 * need no database.
 */
#include "data/TDM.h"
#include "core/ProgramFolder.h"
#include "data/ChartQuery.h"
#include "data/Credentials.h"
#include "data/ServerAccess.h"
#include "data/KoruQuery.h"
#include "data/PersistentFields.h"
#include "dialogs/DialogService.h"
#include "firebird/FbConnection.h"
#include "firebird/FbResultSet.h"
#include "ini/IniFile.h"
#include "settings/IntegerText.h"
#include "settings/Settings.h"
#include <QDir>
#include <QFileInfo>
#include <vector>

namespace vx {

namespace {
TDM*& theInstance()
{
    static TDM* dm = nullptr;
    return dm;
}

// The first row of a query, kept by field name after its cursor is closed.
struct FirstRow {
    bool active = false;
    std::vector<FbFieldDef> fields;
    std::vector<FbValue> values;
    bool hasRow = false;

    // Relies on values standing in the same order as fields. The pointer refers into this object
    // and is valid until the row is replaced or destroyed.
    const FbValue* value(const QString& name) const
    {
        if (!hasRow)
            return nullptr;
        for (size_t i = 0; i < fields.size(); ++i)
            if (QString::fromStdString(fields[i].name).compare(name, Qt::CaseInsensitive) == 0)
                return &values[i];
        return nullptr;
    }
};
} // namespace

struct TDM::Impl {
    FbConnection conexao;
    FbConnectParams params;
    std::unique_ptr<ChartQuery> conpla; // prepared once per connection
    FirstRow cliente;

    FirstRow readFirstRow(const std::string& sql)
    {
        KoruQuery query(conexao, sql);
        FirstRow row;
        row.fields = query.fieldDefs();
        auto rs = query.open();
        if (rs->next()) {
            // Copied before the cursor closes. An empty table leaves hasRow false but still sets
            // active, so "opened without rows" differs from "not opened".
            row.values = rs->row();
            row.hasRow = true;
        }
        rs->close();
        row.active = true;
        return row;
    }
};

TDM::TDM()
    : d(std::make_unique<Impl>())
{
    // The credentials are read by the before-connect step, each time the
    // connection opens.
    theInstance() = this;
}

TDM::~TDM()
{
    // If a newer instance has registered itself meanwhile, its pointer is left alone.
    if (theInstance() == this)
        theInstance() = nullptr;
    d->conpla.reset();
}

TDM* TDM::instance()
{
    return theInstance();
}

FbConnection& TDM::Conexao()
{
    return d->conexao;
}

void TDM::openConnection()
{
    // An open connection keeps its parameters: a changed year or password takes effect after
    // closeConnection and a new opening.
    if (d->conexao.isOpen())
        return;
    // A statement prepared on a connection that was lost belongs to it: the
    // chart lookup is prepared again on the new one.
    d->conpla.reset();
    CRSQLConnection1BeforeConnect();
    d->conexao.open(d->params);
}

void TDM::closeConnection()
{
    // The lookup's prepared statement is released while its connection is still open.
    d->conpla.reset();
    d->conexao.close();
}

bool TDM::connected() const
{
    return d->conexao.isOpen();
}

void TDM::rollback()
{
    d->conexao.rollback();
}

QString TDM::connectionParamsText() const
{
    return d->params.toText();
}

QStringList TDM::secrets() const
{
    // The parameters hold what the last opening used, which may differ from the current settings,
    // so both sets are gathered. Empty texts are dropped because an empty search text would match
    // everywhere when masking.
    QStringList values{d->params.userName, d->params.password};
    values << Credentials::knownValues();
    values.removeAll(QString());
    values.removeDuplicates();
    return values;
}

void TDM::CRSQLConnection1BeforeConnect()
{
    // The working year always comes from the program folder's file, even when
    // the paths are read from a per-user copy.
    ANO_BASE = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("Koru.ini"))
                   .readString(QStringLiteral("KORU"), QStringLiteral("ano"));

    // ANO_BASE must be set by now: "2024" gives KORU2024.FDB. This path, for "D", is the one
    // tested on disk; the connection gets the path for "B".
    const QString file =
        RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("KORU") + ANO_BASE + QStringLiteral(".FDB");
    if (!QFileInfo(file).isFile()) {
        MessageBoxRequest box;
        box.text = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
        box.caption = QStringLiteral("Erro na Base de Dados");
        box.icon = MsgIcon::Error;
        box.buttons = MsgButtons::Ok;
        dialogs().message(box);
        // The request takes effect in the message loop, so execution carries on here and the
        // parameters below are still filled.
        dialogs().requestApplicationEnd();
    }

    d->params.database =
        RETORNA_CAMINHO(QStringLiteral("B")) + QStringLiteral("KORU") + ANO_BASE + QStringLiteral(".FDB");
    d->params.charSet = QStringLiteral("WIN1252");
    d->params.roleName = QStringLiteral("RoleName");
    d->params.sqlDialect = 3;
    // Both are fetched before either is stored, so a failure in the second cannot leave a new user
    // name beside an old password.
    const QString userName = Credentials::userName();
    const QString password = Credentials::password();
    d->params.userName = userName;
    d->params.password = password;
    d->params.localServer = ServerAccess::localServer();
    d->params.legacyAuth = ServerAccess::legacyAuth();

    const int year = IntegerText::toInt(ANO_BASE);
    const QString suffix = QStringLiteral("_") + ANO_BASE + QStringLiteral("_A");
    // For 2024 the suffix is "_2024_A", giving "AUDESP_PPA_INICIAL_2024_A". For 2006 or earlier
    // these three names are not assigned and keep what they held, empty at first.
    if (year > 2006) {
        XSD_PPA_INICIAL = QStringLiteral("AUDESP_PPA_INICIAL") + suffix;
        XSD_LDO_INICIAL = QStringLiteral("AUDESP_LDO_INICIAL") + suffix;
        XSD_LOA_INICIAL = QStringLiteral("AUDESP_LOA_INICIAL") + suffix;
    }
    XSD_PPA_ATUALIZACAO = QStringLiteral("AUDESP_PPA_ATUALIZACAO") + suffix;
    XSD_LDO_ATUALIZACAO = QStringLiteral("AUDESP_LDO_ATUALIZACAO") + suffix;
    XSD_LOA_ATUALIZACAO = QStringLiteral("AUDESP_LOA_ATUALIZACAO") + suffix;
    XSD_CADASTROSCONTABEIS = QStringLiteral("AUDESP_CADASTROSCONTABEIS") + suffix;
    XSD_CONTASCORRENTES = QStringLiteral("AUDESP_CONTASCORRENTES") + suffix;
    XSD_CONTASCONTABEIS = QStringLiteral("AUDESP_CONTASCONTABEIS") + suffix;
    XSD_CONTASCORRENTES_13 = QStringLiteral("AUDESP_CONTASCORRENTES_13") + suffix;
    XSD_CONTASCONTABEIS_13 = QStringLiteral("AUDESP_CONTASCONTABEIS_13") + suffix;
    XSD_CONTASCORRENTES_14 = QStringLiteral("AUDESP_CONTASCORRENTES_14") + suffix;
    XSD_CONTASCONTABEIS_14 = QStringLiteral("AUDESP_CONTASCONTABEIS_14") + suffix;
}

void TDM::closeCliente()
{
    d->cliente = FirstRow();
}

void TDM::openCliente()
{
    openConnection();
    // Read into a local and stored after the check passes, so a failed opening leaves the previous
    // row in place.
    FirstRow cliente = d->readFirstRow("SELECT * FROM CADCLI");
    PersistentFields::require("CDSCLIENTE", PersistentFields::cliente(), cliente.fields);
    d->cliente = std::move(cliente);
}

bool TDM::clienteActive() const
{
    return d->cliente.active;
}

QString TDM::clienteField(const QString& name) const
{
    const FbValue* v = d->cliente.value(name);
    return v ? QString::fromStdString(v->text) : QString();
}

QByteArray TDM::logoImage()
{
    openConnection();
    FirstRow logo = d->readFirstRow("SELECT * FROM LOGO");
    PersistentFields::require("CdsLogo", PersistentFields::logo(), logo.fields);
    const FbValue* v = logo.value(QStringLiteral("LOGO"));
    if (!v || v->isNull)
        return QByteArray();
    // This constructor copies the bytes, which is needed because logo is destroyed on return.
    return QByteArray(v->bytes.data(), static_cast<qsizetype>(v->bytes.size()));
}

ConplaRow TDM::lookupConpla(const std::string& balco)
{
    openConnection();
    // Must follow openConnection, which discards a lookup belonging to a lost connection; this
    // then builds one for the new connection.
    if (!d->conpla)
        d->conpla = std::make_unique<ChartQuery>(d->conexao);
    return d->conpla->lookup(balco);
}

std::optional<QString> TDM::schemaFolderWithoutAsking() const
{
    // Anything of that name counts as present: a settings file that is not a
    // regular file is refused with its name when read, not taken for missing.
    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("AUDESP.INI"));
    if (!QFileInfo::exists(ini.path()))
        return QString();
    const QString stored = ini.readString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"));
    // The empty test matters: QDir of an empty text means the current folder, which would pass as
    // existing.
    if (!stored.isEmpty() && QDir(stored).exists())
        return stored;
    return std::nullopt;
}

QString TDM::RETORNA_CAMINHO_AUDESP()
{
    if (const std::optional<QString> known = schemaFolderWithoutAsking())
        return *known;

    const IniFile ini = IniFile::inFolder(ProgramFolder::path(), QStringLiteral("AUDESP.INI"));
    MessageBoxRequest box;
    box.text = QStringLiteral("Indique a pasta onde estão informados os arquivos XSD!");
    box.caption = QStringLiteral("Atenção");
    box.icon = MsgIcon::Warning;
    box.buttons = MsgButtons::Ok;
    dialogs().message(box);
    const std::optional<QString> picked = dialogs().selectFolder();
    // Cancelling stores nothing, so the next call asks again. A chosen folder is written below and
    // reused while it exists.
    if (!picked)
        return QString();
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), *picked);
    return *picked;
}

} // namespace vx
