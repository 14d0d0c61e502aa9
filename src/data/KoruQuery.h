#pragma once
// The program's query: a statement prepared once on the data module's
// connection and run again with new parameter values whenever asked. Its
// field definitions carry the dataset rules (see DatasetRules). When the
// connection has been closed and opened again since the statement was
// prepared, the next run prepares it anew.
#include "firebird/FbFieldDef.h"
#include "firebird/FbParam.h"
#include "firebird/FbValue.h"
#include <memory>
#include <string>
#include <vector>

namespace vx {

class FbConnection;
class FbStatement;
class FbResultSet;

class KoruQuery {
public:
    KoruQuery(FbConnection& connection, std::string sql);
    ~KoruQuery();

    const std::string& sql() const { return sql_; }
    // The field definitions of the result, with the rules applied.
    const std::vector<FbFieldDef>& fieldDefs();
    // Runs the query and opens its cursor.
    std::unique_ptr<FbResultSet> open(const std::vector<FbParam>& params = {});
    // Index of a field by name (case-insensitive), or -1.
    int fieldIndex(const std::string& name);
    // How many times the statement was prepared (once per connection).
    int prepareCount() const { return prepares_; }

private:
    void ensurePrepared();

    FbConnection& connection_;
    std::string sql_;
    std::unique_ptr<FbStatement> statement_;
    std::vector<FbFieldDef> fields_;
    int prepares_ = 0;
};

} // namespace vx
