#pragma once
// A prepared statement: prepared once, executed any number of times with new
// parameter values. It stays usable until its connection closes.
#include "firebird/FbColumnLayout.h"
#include "firebird/FbFieldDef.h"
#include "firebird/FbParam.h"
#include <memory>
#include <string>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
} // namespace Firebird

namespace vx {

class FbConnection;
class FbResultSet;

class FbStatement {
public:
    ~FbStatement();
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    // False once the connection that prepared it has closed.
    bool valid() const { return statement_ != nullptr; }
    const std::string& sql() const { return sql_; }
    int parameterCount() const { return inputCount_; }

    // The result columns with their type, width and key flags.
    std::vector<FbFieldDef> fields();

    // Runs the query with these parameter values and opens its cursor (a
    // cursor still open from an earlier run is closed first).
    // Raises ConnectionError on database errors and DatasetError when the
    // number of values is wrong or a text cannot be sent in the connection's
    // character set.
    std::unique_ptr<FbResultSet> execute(const std::vector<FbParam>& params = {});

private:
    friend class FbConnection;
    friend class FbResultSet;
    FbStatement(FbConnection& connection, std::string sql);
    void prepare();
    void release(); // called by the connection when it closes
    void readLayout();
    // The input description for these parameter values: the one built for the
    // last run when the values have the same types and text lengths.
    Firebird::IMessageMetadata* inputFor(const std::vector<FbParam>& params, const std::vector<std::string>& texts);
    void releaseInput();

    FbConnection* connection_;
    std::string sql_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* output_ = nullptr;
    Firebird::IMessageMetadata* input_ = nullptr;
    int inputCount_ = 0;
    FbResultSet* openCursor_ = nullptr;
    bool haveFields_ = false;
    std::vector<FbFieldDef> fields_;
    FbColumnLayout::List layout_;
    Firebird::IMessageMetadata* lastInput_ = nullptr;
    std::vector<unsigned> lastInputShape_; // type and length of each value of lastInput_
    std::vector<unsigned char> inBuffer_;
};

} // namespace vx
