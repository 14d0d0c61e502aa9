#pragma once
// A connection to a Firebird database through the client library's object
// interface. It only reads: every transaction is read-only, read-committed
// (record version) and waits on locks. A transaction is started automatically
// when a statement needs one and ended when its last open cursor is closed;
// closing the connection ends an open transaction and releases every
// statement and cursor made through it.
#include "firebird/FbConnectParams.h"
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Firebird {
class FbException;
class IAttachment;
class ITransaction;
} // namespace Firebird

namespace vx {

class FbStatement;
class FbResultSet;

class FbConnection {
public:
    FbConnection();
    ~FbConnection();
    FbConnection(const FbConnection&) = delete;
    FbConnection& operator=(const FbConnection&) = delete;

    // Attaches; raises ConnectionError with Firebird's texts on failure.
    void open(const FbConnectParams& params);
    // Ends the transaction and detaches. Never raises (a lost connection is
    // simply dropped).
    void close();
    bool isOpen() const { return attachment_ != nullptr; }
    const FbConnectParams& params() const { return params_; }

    // Prepares a statement (SELECT only: the program never writes). The SQL
    // text is UTF-8; values go in as parameters.
    std::unique_ptr<FbStatement> prepare(const std::string& sql);

    // Reports a failed request as a ConnectionError with Firebird's texts. When
    // the failure says the server or the network dropped the connection, the
    // connection is closed first, so the next command opens it again instead
    // of failing on a dead handle for the rest of the run.
    [[noreturn]] void failed(const Firebird::FbException& e);

    bool inTransaction() const { return transaction_ != nullptr; }
    void startTransaction(); // explicit transaction, ended by commit/rollback
    void commit();
    void rollback(); // closes open cursors first; harmless without a transaction
    // While held, a transaction that a query started by itself stays open when
    // its last cursor closes, so that a run of short read-only queries (a
    // merge's look at the chart) shares it instead of starting and committing
    // one each. Releasing the hold commits it when no cursor is open.
    void holdAutoTransaction(bool hold);
    bool autoTransactionHeld() const { return holdAuto_; }

    // Columns of the table's primary key and of its single-column keys
    // (primary or unique), read from the system tables once per connection.
    struct KeyColumns {
        std::set<std::string> primaryKey;
        std::set<std::string> unique;
    };
    const KeyColumns& keyColumns(const std::string& relation);

private:
    friend class FbStatement;
    friend class FbResultSet;

    Firebird::IAttachment* attachment();
    // waitSeconds > 0 bounds the wait for the server's first answer.
    static Firebird::IAttachment* attach(const std::string& database, const FbConnectParams& params, int waitSeconds);
    Firebird::ITransaction* transaction(); // starts one automatically when none
    void endTransaction(bool commitIt);    // commit or roll back; closes open cursors first
    void endAutoTransaction();             // ends an automatic one without cursors
    void closeCursors();

    FbConnectParams params_;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* transaction_ = nullptr;
    bool autoTransaction_ = false;
    bool holdAuto_ = false;
    std::set<FbStatement*> statements_;
    std::set<FbResultSet*> cursors_;
    std::map<std::string, KeyColumns> keys_;
};

} // namespace vx
