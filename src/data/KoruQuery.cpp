/*
 * Prepares its SQL on first need and serves field definitions, cursors and name lookups from that
 * statement. The calls that depend on it pass through ensurePrepared, so fields_ describes the
 * statement now held.
 */
#include "data/KoruQuery.h"
#include "data/DatasetRules.h"
#include "firebird/FbConnection.h"
#include "firebird/FbResultSet.h"
#include "firebird/FbStatement.h"
#include <QString>

namespace vx {

KoruQuery::KoruQuery(FbConnection& connection, std::string sql)
    : connection_(connection)
    , sql_(std::move(sql))
{}

KoruQuery::~KoruQuery() = default;

void KoruQuery::ensurePrepared()
{
    if (statement_ && statement_->valid())
        return;
    // The stale statement goes first; if prepare throws, statement_ stays null and the next call
    // tries again.
    statement_.reset();
    statement_ = connection_.prepare(sql_);
    ++prepares_;
    fields_ = statement_->fields();
    DatasetRules::applyToFieldDefs(fields_);
    DatasetRules::applyToBinding(fields_);
}

const std::vector<FbFieldDef>& KoruQuery::fieldDefs()
{
    ensurePrepared();
    return fields_;
}

std::unique_ptr<FbResultSet> KoruQuery::open(const std::vector<FbParam>& params)
{
    ensurePrepared();
    return statement_->execute(params);
}

int KoruQuery::fieldIndex(const std::string& name)
{
    ensurePrepared();
    const QString wanted = QString::fromStdString(name);
    // When two columns share a name, the first one wins.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (QString::fromStdString(fields_[i].name).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace vx
