#include "data/ChartQuery.h"
#include "data/KoruQuery.h"
#include "data/PersistentFields.h"
#include "firebird/FbResultSet.h"
#include <QString>

namespace vx {

ChartQuery::ChartQuery(FbConnection& connection)
    : query_(std::make_unique<KoruQuery>(connection, "SELECT * FROM CONPLA_TCE WHERE BALCO = ?"))
{}

ChartQuery::~ChartQuery() = default;

void ChartQuery::readLayout()
{
    // The columns are looked up by name once per preparation, not per row.
    PersistentFields::require("CdsConpla", PersistentFields::conpla(), query_->fieldDefs());
    titco_ = query_->fieldIndex("TITCO");
    tipo_ = query_->fieldIndex("TIPO");
    const int code = query_->fieldIndex("BALCO");
    codeWidth_ = code >= 0 ? query_->fieldDefs()[static_cast<size_t>(code)].width : -1;
    prepares_ = query_->prepareCount();
}

bool ChartQuery::longerThanColumn(const std::string& balco, int width)
{
    // A code of no more bytes than the column is wide has no more characters either.
    return width >= 0 && balco.size() > static_cast<size_t>(width) && QString::fromStdString(balco).size() > width;
}

ConplaRow ChartQuery::lookup(const std::string& balco)
{
    if (prepares_ != query_->prepareCount() || prepares_ < 0)
        readLayout();
    ConplaRow row;
    if (longerThanColumn(balco, codeWidth_))
        return row;
    auto rs = query_->open({FbParam(balco)});
    if (rs->next()) {
        row.found = true;
        if (titco_ >= 0)
            row.TITCO = rs->value(titco_).text;
        if (tipo_ >= 0)
            row.TIPO = rs->value(tipo_).text;
    }
    rs->close();
    return row;
}

} // namespace vx
