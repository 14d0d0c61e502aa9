/*
 * Supplies the current account's own part of the comparison: table layouts, sort order, messages
 * and the steps of an insertion, which reads a file into per-file rows and merges them into
 * CdsCompara. Records read along the check work on copies of the record buffer, TAGPAI and the
 * keep-entity flag; takeReadingState brings these back afterwards, so the carry-over of entity and
 * account continues from file to file.
 */
#include "current/CorrenteSession.h"
#include "comparison/ValueColumns.h"
#include "current/CorrenteMerge.h"
#include "current/CorrenteReader.h"
#include "current/CorrenteRecords.h"
#include "current/FixedCopyPath.h"
#include "settings/Settings.h"

namespace vx {

namespace {
const char* const kOrder = "TAG;CONTA;CORRENTE";

// Records read along the check have a record buffer, record name and
// keep-entity flag of their own, copies of the window's when they start.
struct OwnReadingState {
    CorrenteRecordBuffer buffer;
    std::string tagPai;
    int keepEntity = 0;
};
// Without a data module there is no keep-entity flag: the first record
// stops the reading with the message of a window built without one.
class CorrenteRecordsAlong : private OwnReadingState, public CorrenteRecords {
public:
    // OwnReadingState has to stay the first base: CorrenteRecords keeps references to buffer and
    // tagPai and a pointer to keepEntity, so these must be built before it and destroyed after it.
    // The slot is held by reference too and must outlive the object.
    CorrenteRecordsAlong(const std::string& path, const FileSlot& slot, OwnReadingState start, bool haveDataModule)
        : OwnReadingState(std::move(start))
        , CorrenteRecords(buffer, tagPai, haveDataModule ? &keepEntity : nullptr, slot,
                          QString::fromStdString(path))
    {}
    const OwnReadingState& state() const { return *this; }
};

// The order matters: SALVA_REGISTRO reaches TAG, CAMPOS, CONTA and CORRENTE by positions 0, 1, 3
// and 5, so a field inserted or moved here needs its enum changed too. The value fields are found
// by name instead.
void appendIdentityFields(std::vector<FieldDef>& defs)
{
    defs.push_back({"TAG", FieldType::String, 80});
    defs.push_back({"CAMPOS", FieldType::String, 200});
    defs.push_back({"MES", FieldType::Integer, 0});
    defs.push_back({"CONTA", FieldType::String, 20});
    defs.push_back({"ENTIDADE", FieldType::Integer, 0});
    defs.push_back({"CORRENTE", FieldType::String, 200});
}
} // namespace

CorrenteSession::CorrenteSession(TDM* dataModule)
{
    useSources(dataModule);
    createTables();
}

CorrenteSession::CorrenteSession(const ComparisonSources& sources)
{
    useSources(sources);
    createTables();
}

CorrenteSession::CorrenteSession()
{
    createTables();
}

void CorrenteSession::createTables()
{
    CdsCompara.setFieldDefs(comparaFields());
    CdsCompara.createDataSet();
    CdsCompara.setIndexFieldNames(kOrder);
}

std::vector<GridColumn> CorrenteSession::gridColumns() const
{
    std::vector<GridColumn> columns{
        {"TAG", QStringLiteral("TAG"), 164},
        {"CONTA", QStringLiteral("CONTA"), 67},
        {"NOME_CONPLA", QStringLiteral("NOME_CONTA"), 345},
        {"CORRENTE", QStringLiteral("CORRENTE"), 524},
    };
    for (GridColumn& c : slotGridColumns())
        columns.push_back(std::move(c));
    return columns;
}

std::string CorrenteSession::comparisonOrder() const
{
    return kOrder;
}

QString CorrenteSession::clearQuestion() const
{
    return QStringLiteral("Deseja relamente limpar os dados inseridos da Conta Corrente?");
}

QString CorrenteSession::savedAnalysisPath() const
{
    return RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("COMPARACORRENTEMES.XML");
}

std::vector<QString> CorrenteSession::saveTargets() const
{
    return {FixedCopyPath::path(), savedAnalysisPath()};
}

std::vector<FieldDef> CorrenteSession::arquivoFields()
{
    std::vector<FieldDef> defs;
    appendIdentityFields(defs);
    ValueColumns::appendPerFileFields(defs);
    return defs;
}

std::vector<FieldDef> CorrenteSession::comparaFields()
{
    std::vector<FieldDef> defs;
    appendIdentityFields(defs);
    ValueColumns::appendSlotFields(defs, FileKind::Current);
    defs.push_back({"SITUACAO", FieldType::String, 2});
    defs.push_back({"DESCSITUACAO", FieldType::String, 255});
    defs.push_back({"NOME_CONPLA", FieldType::String, 255});
    return defs;
}

void CorrenteSession::carregar(const QString& Arq, int Num)
{
    CorrenteReader reader(*this);
    reader.carregar(Arq, Num);
}

MakePerFileRecords CorrenteSession::perFileRecords() const
{
    const bool haveDataModule = sources().entity != nullptr;
    // The copy is taken when the maker is built, not when it is called; each object it makes
    // starts from that same snapshot.
    OwnReadingState start{recordBuffer, TAGPAI, keepEntity};
    return [start, haveDataModule](const std::string& path, const FileSlot& slot) -> std::unique_ptr<PerFileRecords> {
        return std::make_unique<CorrenteRecordsAlong>(path, slot, start, haveDataModule);
    };
}

// With the flag at 0 the first LIMPA empties entity and account too, so nothing left by the record
// before reaches the new file; with it at 1 the reading depends on that record.
bool CorrenteSession::readingStartsAfresh() const
{
    return sources().entity && keepEntity == 0;
}

void CorrenteSession::takeReadingState(PerFileRecords& along)
{
    // The cast is unchecked: `along` must be an object made by perFileRecords.
    const auto& records = static_cast<CorrenteRecordsAlong&>(along);
    // A reading without records leaves the window's state as it was, so the carry-over still comes
    // from the last record actually read.
    if (records.recordsRead() == 0)
        return;
    recordBuffer = records.state().buffer;
    TAGPAI = records.state().tagPai;
    keepEntity = records.state().keepEntity;
}

void CorrenteSession::prepareInsertion()
{
    // The filter is lifted before the move, so that first() works on the whole table and not on
    // the filtered rows.
    CdsCompara.setFiltered(false);
    selectShowAll();
    CdsCompara.first();
}

QString CorrenteSession::noFileMessage() const
{
    return QStringLiteral("Informe o Arquivo XML Conta Corrente!!!");
}

QString CorrenteSession::fileGoneMessage(const QString& path) const
{
    return QStringLiteral("Arquivo XML não encontrado (") + path + QStringLiteral(")!");
}

void CorrenteSession::readInsertedFile()
{
    carregar(ARQUIVO, 1);
}

void CorrenteSession::mergeInsertedFile()
{
    CorrenteMerge merge(*this);
    merge.run();
}

void CorrenteSession::RadioButton1Click()
{
    CdsCompara.setFiltered(false);
}

void CorrenteSession::RadioButton2Click()
{
    CdsCompara.setFilterText("SITUACAO = 'DF'");
    CdsCompara.setFiltered(true);
}

ComparisonSession::RecordTest CorrenteSession::recordTest() const
{
    return &CorrenteReader::recordParent;
}

} // namespace vx
