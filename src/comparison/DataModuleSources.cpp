/*
 * Serves the three sources of a comparison from one data module, with a single object standing
 * behind all three interfaces. sources() hands out pointers to this object, so it must outlive
 * their use. Chart codes are looked up singly or, through answersFor(), as a batch.
 */
#include "comparison/DataModuleSources.h"
#include "data/ChartRead.h"
#include "data/TDM.h"

namespace vx {

namespace {

// The answers of one ChartRead.
class ChartReadAnswers : public ChartAnswers {
public:
    explicit ChartReadAnswers(TDM& dm)
        : read_(dm)
    {}
    void lookUp(const std::vector<std::string>& codes) { read_.lookUp(codes); }
    ConplaRow answer(const std::string& code) override { return read_.answer(code); }

private:
    ChartRead read_;
};

} // namespace

DataModuleSources::DataModuleSources(TDM& dm)
    : dm_(dm)
{}

ComparisonSources DataModuleSources::sources()
{
    return ComparisonSources{this, this, this};
}

QString DataModuleSources::exerciseYear()
{
    // Closed first, so that a table already open cannot answer with an old year. It is left
    // closed, which is why reportHeader() checks before it reads.
    dm_.closeCliente();
    dm_.openCliente();
    const QString year = dm_.clienteField(QStringLiteral("MEXER"));
    dm_.closeCliente();
    return year;
}

void DataModuleSources::rollBack()
{
    dm_.rollback();
}

EntitySource::Header DataModuleSources::reportHeader()
{
    if (!dm_.clienteActive())
        dm_.openCliente();
    Header header;
    header.name = dm_.clienteField(QStringLiteral("CLNT1"));
    header.address = dm_.clienteField(QStringLiteral("ENDERE"));
    header.cnpj = dm_.clienteField(QStringLiteral("CGC"));
    header.logo = dm_.logoImage();
    return header;
}

ConplaRow DataModuleSources::lookUp(const std::string& code)
{
    return dm_.lookupConpla(code);
}

std::unique_ptr<ChartAnswers> DataModuleSources::answersFor(const std::vector<std::string>& codes)
{
    auto answers = std::make_unique<ChartReadAnswers>(dm_);
    // The codes are looked up before the object is handed over, so the caller just asks for
    // answers.
    answers->lookUp(codes);
    return answers;
}

SchemaPlace DataModuleSources::place() const
{
    SchemaPlace place;
    // Captures the data module, not this object: the function stays valid as long as the data
    // module lives.
    place.folder = [dm = &dm_] { return dm->RETORNA_CAMINHO_AUDESP(); };
    place.folderWithoutAsking = [dm = &dm_] { return dm->schemaFolderWithoutAsking(); };
    place.names = dm_;
    return place;
}

} // namespace vx
