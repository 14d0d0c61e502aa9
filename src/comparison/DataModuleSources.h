#pragma once
// The entity, the chart of accounts and the schemas' place of a comparison
// read from the data module: the window built with a data module makes one.
#include "comparison/ChartSource.h"
#include "comparison/ComparisonSources.h"
#include "comparison/EntitySource.h"
#include "comparison/SchemaSource.h"

namespace vx {

class TDM;

class DataModuleSources : public EntitySource, public ChartSource, public SchemaSource {
public:
    // `dm` outlives this object.
    explicit DataModuleSources(TDM& dm);

    ComparisonSources sources();

    // CADCLI's MEXER, from the entity table opened again.
    QString exerciseYear() override;
    void rollBack() override;
    // The entity table is opened when a file's reading closed it.
    Header reportHeader() override;

    // CONPLA_TCE through the prepared lookup of one code.
    ConplaRow lookUp(const std::string& code) override;
    // One read of the chart where the database compares the codes as the
    // merge does, one lookup per code otherwise (data/ChartRead).
    std::unique_ptr<ChartAnswers> answersFor(const std::vector<std::string>& codes) override;

    // The folder of AUDESP.INI (asked for when unknown) and the data
    // module's base names as they are now.
    SchemaPlace place() const override;

private:
    TDM& dm_;
};

} // namespace vx
