#include "firebird/FbConnection.h"
#include "core/EndableWait.h"
#include "core/Errors.h"
#include "core/Win1252.h"
#include "firebird/FbEngineConfig.h"
#include "firebird/FbError.h"
#include "firebird/FbResultSet.h"
#include "firebird/FbStatement.h"
#include "firebird/FbStatus.h"
#include "os/EndingSignalActions.h"
#include <optional>
#include <vector>
#include <ibase.h>

using namespace Firebird;

namespace vx {

namespace {
std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

FbConnection::FbConnection() = default;

FbConnection::~FbConnection()
{
    close();
}

namespace {

// Whether a failed attach says only that no server answered at the address.
bool noServerThere(const FbException& e)
{
    const ISC_STATUS* p = reinterpret_cast<const ISC_STATUS*>(e.getStatus()->getErrors());
    return p && p[0] == isc_arg_gds && (p[1] == isc_network_error || p[1] == isc_net_connect_err);
}

// How long the client waits for a local server to answer: one that is there
// answers at once, and a port held by something else must not freeze the
// program for the library's own three minutes.
constexpr int kLocalServerWaitSeconds = 5;

} // namespace

IAttachment* FbConnection::attach(const std::string& database, const FbConnectParams& params, int waitSeconds)
{
    FbStatus st;
    IXpbBuilder* dpb = FbClient::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    try {
        // The path and the other texts of the request go as UTF-8 (declared
        // so), whatever the system's code page: a folder such as
        // "Prefeitura São José" must reach the engine unchanged.
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        auto text = [](const QString& s) { return s.toStdString(); };
        dpb->insertString(&st, isc_dpb_user_name, text(params.userName).c_str());
        dpb->insertString(&st, isc_dpb_password, text(params.password).c_str());
        if (!params.roleName.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, text(params.roleName).c_str());
        dpb->insertString(&st, isc_dpb_lc_ctype, text(params.charSet).c_str());
        dpb->insertInt(&st, isc_dpb_sql_dialect, params.sqlDialect);
        // Srp proves the password without sending it or a hash of it;
        // Legacy_Auth (a DES hash anyone listening can try to break) only
        // when the settings ask for it.
        dpb->insertString(&st, isc_dpb_auth_plugin_list, params.legacyAuth ? "Srp256, Srp, Legacy_Auth" : "Srp256, Srp");
        if (waitSeconds > 0)
            dpb->insertInt(&st, isc_dpb_connect_timeout, waitSeconds);
        IAttachment* a =
            FbClient::provider()->attachDatabase(&st, database.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        return a;
    } catch (...) {
        dpb->dispose();
        throw;
    }
}

void FbConnection::open(const FbConnectParams& params)
{
    if (isOpen())
        close();
    params_ = params;
    // The engine's own handlers for the ending signals are not kept.
    os::EndingSignalActions signalsKept;
    // Only waits for the server or the engine: an ending signal need not wait for it.
    EndableWait endable;
    const std::string database = params.database.toStdString();
    try {
        if (params.isRemote()) {
            attachment_ = attach(database, params, 0);
            return;
        }
    } catch (const FbException& e) {
        attachment_ = nullptr;
        FbError::raise(e);
    }

    // A file on this machine: through the local server the settings name (the
    // accounting system's own way in) when it answers, else by the embedded
    // engine, which shares the file with the other processes that have it open.
    std::optional<ConnectionError> serverRefused;
    const QString& server = params.localServer;
    if (!server.isEmpty()) {
        try {
            attachment_ = attach((server + QLatin1Char(':')).toStdString() + database, params, kLocalServerWaitSeconds);
            return;
        } catch (const FbException& e) {
            attachment_ = nullptr;
            if (!noServerThere(e))
                serverRefused.emplace(FbError::statusText(e.getStatus()->getErrors()));
        }
    }
    FbEngineConfig::checkRoomForEmbeddedEngine();
    try {
        attachment_ = attach(database, params, 0);
    } catch (const FbException& e) {
        attachment_ = nullptr;
        // A server that runs and refused says more than the engine that could
        // not share the file with it.
        if (serverRefused)
            throw *serverRefused;
        FbError::raise(e);
    }
}

void FbConnection::close()
{
    if (!attachment_)
        return;
    closeCursors();
    for (FbStatement* s : std::set<FbStatement*>(statements_))
        s->release();
    statements_.clear();
    if (transaction_) {
        FbStatus st;
        try {
            transaction_->commit(&st);
        } catch (const FbException&) {
            transaction_->release();
        }
        transaction_ = nullptr;
        autoTransaction_ = false;
    }
    FbStatus st;
    try {
        attachment_->detach(&st);
    } catch (const FbException&) {
        attachment_->release();
    }
    attachment_ = nullptr;
    keys_.clear();
}

IAttachment* FbConnection::attachment()
{
    if (!attachment_)
        FbError::raise("A conexão com o banco de dados não está aberta.");
    return attachment_;
}

ITransaction* FbConnection::transaction()
{
    if (!transaction_) {
        startTransaction();
        autoTransaction_ = true;
    }
    return transaction_;
}

void FbConnection::startTransaction()
{
    if (transaction_)
        FbError::raise("Já existe uma transação ativa nesta conexão.");
    IAttachment* att = attachment();
    FbStatus st;
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = FbClient::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, isc_tpb_read);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        transaction_ = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    } catch (const FbException& e) {
        if (tpb)
            tpb->dispose();
        transaction_ = nullptr;
        failed(e); // drops a lost connection: often the first request after the loss
    }
    autoTransaction_ = false;
}

void FbConnection::commit()
{
    endTransaction(true);
}

void FbConnection::rollback()
{
    endTransaction(false);
}

void FbConnection::endTransaction(bool commitIt)
{
    if (!transaction_)
        return;
    closeCursors();
    ITransaction* t = transaction_;
    transaction_ = nullptr;
    autoTransaction_ = false;
    FbStatus st;
    try {
        if (commitIt)
            t->commit(&st);
        else
            t->rollback(&st);
    } catch (const FbException& e) {
        t->release();
        failed(e);
    }
}

void FbConnection::endAutoTransaction()
{
    if (autoTransaction_ && cursors_.empty() && !holdAuto_)
        commit();
}

void FbConnection::holdAutoTransaction(bool hold)
{
    holdAuto_ = hold;
    if (!hold && attachment_)
        endAutoTransaction();
}

void FbConnection::closeCursors()
{
    for (FbResultSet* r : std::set<FbResultSet*>(cursors_))
        r->release();
    cursors_.clear();
}

void FbConnection::failed(const FbException& e)
{
    std::string text = FbError::statusText(e.getStatus()->getErrors());
    if (text.empty())
        text = "Erro desconhecido do Firebird.";
    if (FbError::connectionLost(e)) {
        close();
    } else {
        try {
            endAutoTransaction();
        } catch (const std::exception&) {
            // the failure being reported is the one that matters
        }
    }
    throw ConnectionError(text);
}

std::unique_ptr<FbStatement> FbConnection::prepare(const std::string& sql)
{
    std::unique_ptr<FbStatement> s(new FbStatement(*this, sql));
    s->prepare();
    statements_.insert(s.get());
    return s;
}

const FbConnection::KeyColumns& FbConnection::keyColumns(const std::string& relation)
{
    auto found = keys_.find(relation);
    if (found != keys_.end())
        return found->second;
    KeyColumns keys;
    if (!relation.empty()) {
        auto stmt = prepare("SELECT RC.RDB$CONSTRAINT_TYPE, SEG.RDB$FIELD_NAME, "
                            "(SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME) "
                            "FROM RDB$RELATION_CONSTRAINTS RC "
                            "JOIN RDB$INDEX_SEGMENTS SEG ON SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                            "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')");
        auto rows = stmt->execute({FbParam(relation)});
        while (rows->next()) {
            const std::string type = trimmed(rows->value(0).text);
            const std::string field = trimmed(rows->value(1).text);
            const bool single = rows->value(2).integer == 1;
            if (type == "PRIMARY KEY")
                keys.primaryKey.insert(field);
            if (single)
                keys.unique.insert(field);
        }
    }
    return keys_[relation] = keys;
}

} // namespace vx
