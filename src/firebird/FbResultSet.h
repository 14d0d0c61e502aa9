#pragma once
// An open cursor: rows are fetched one at a time as the reader asks for them.
// Closing it (or reaching its end, or destroying it) ends the automatic
// transaction when it was the last open cursor. It stays readable when the
// statement object that opened it is destroyed first; running that statement
// again closes it.
#include "firebird/FbColumnLayout.h"
#include "firebird/FbValue.h"
#include <vector>

namespace Firebird {
class IResultSet;
class IMessageMetadata;
class IStatement;
} // namespace Firebird

namespace vx {

class FbConnection;
class FbStatement;

class FbResultSet {
public:
    ~FbResultSet();
    FbResultSet(const FbResultSet&) = delete;
    FbResultSet& operator=(const FbResultSet&) = delete;

    // Moves to the next row; false at the end (the cursor is then closed).
    bool next();
    int columnCount() const { return static_cast<int>(row_.size()); }
    const FbValue& value(int column) const;
    const std::vector<FbValue>& row() const;
    void close();
    bool isOpen() const { return cursor_ != nullptr; }

private:
    friend class FbStatement;
    friend class FbConnection;
    FbResultSet(FbConnection& connection, FbStatement& statement, Firebird::IResultSet* cursor,
                Firebird::IMessageMetadata* meta, FbColumnLayout::List layout);
    void decodeRow();
    void decodeColumn(unsigned column) const;
    void release();         // closes the cursor, keeps the transaction (connection use)
    void closeCursorOnly(); // closes the cursor and lets go of its statement

    FbConnection* connection_;
    FbStatement* statement_;                 // the statement that opened it, while it lives
    Firebird::IStatement* orphan_ = nullptr; // the statement's handle once that object is gone
    Firebird::IResultSet* cursor_;
    Firebird::IMessageMetadata* meta_;
    FbColumnLayout::List layout_;
    std::vector<unsigned char> buffer_;
    // The current row's values, each decoded from buffer_ when first read.
    mutable std::vector<FbValue> row_;
    mutable std::vector<char> decoded_;
};

} // namespace vx
