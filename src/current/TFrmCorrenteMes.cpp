#include "current/TFrmCorrenteMes.h"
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
    CorrenteRecordsAlong(MemTable& table, const std::string& path, const FileSlot& slot, OwnReadingState start,
                         bool haveDataModule)
        : OwnReadingState(std::move(start))
        , CorrenteRecords(table, buffer, tagPai, haveDataModule ? &keepEntity : nullptr, slot,
                          QString::fromStdString(path))
    {}
    const OwnReadingState& state() const { return *this; }
};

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

TFrmCorrenteMes::TFrmCorrenteMes(TDM* dataModule)
    : ComparisonWindow(dataModule)
{
    createTables();
}

TFrmCorrenteMes::TFrmCorrenteMes(const ComparisonSources& sources)
    : ComparisonWindow(sources)
{
    createTables();
}

void TFrmCorrenteMes::createTables()
{
    CdsArq1.setFieldDefs(arquivoFields());
    CdsArq1.createDataSet();
    CdsCompara.setFieldDefs(comparaFields());
    CdsCompara.createDataSet();
    CdsCompara.setIndexFieldNames(kOrder);
}

std::vector<GridColumn> TFrmCorrenteMes::gridColumns() const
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

QString TFrmCorrenteMes::caption() const
{
    return QStringLiteral("Analisador de Saldos do Arquivo Conta Corrente");
}

std::string TFrmCorrenteMes::comparisonOrder() const
{
    return kOrder;
}

QString TFrmCorrenteMes::clearQuestion() const
{
    return QStringLiteral("Deseja relamente limpar os dados inseridos da Conta Corrente?");
}

QString TFrmCorrenteMes::savedAnalysisPath() const
{
    return RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("COMPARACORRENTEMES.XML");
}

std::vector<QString> TFrmCorrenteMes::saveTargets() const
{
    return {FixedCopyPath::path(), savedAnalysisPath()};
}

std::vector<FieldDef> TFrmCorrenteMes::arquivoFields()
{
    std::vector<FieldDef> defs;
    appendIdentityFields(defs);
    ValueColumns::appendPerFileFields(defs);
    return defs;
}

std::vector<FieldDef> TFrmCorrenteMes::comparaFields()
{
    std::vector<FieldDef> defs;
    appendIdentityFields(defs);
    ValueColumns::appendSlotFields(defs, FileKind::Current);
    defs.push_back({"SITUACAO", FieldType::String, 2});
    defs.push_back({"DESCSITUACAO", FieldType::String, 255});
    defs.push_back({"NOME_CONPLA", FieldType::String, 255});
    return defs;
}

void TFrmCorrenteMes::carregar(const QString& Arq, int Num)
{
    CorrenteReader reader(*this);
    reader.carregar(Arq, Num);
}

MakePerFileRecords TFrmCorrenteMes::perFileRecords() const
{
    const bool haveDataModule = sources().entity != nullptr;
    OwnReadingState start{recordBuffer, TAGPAI, keepEntity};
    return [start, haveDataModule](MemTable& table, const std::string& path,
                                   const FileSlot& slot) -> std::unique_ptr<PerFileRecords> {
        table.setFieldDefs(arquivoFields());
        return std::make_unique<CorrenteRecordsAlong>(table, path, slot, start, haveDataModule);
    };
}

bool TFrmCorrenteMes::readingStartsAfresh() const
{
    return sources().entity && keepEntity == 0;
}

void TFrmCorrenteMes::takeReadingState(PerFileRecords& along)
{
    const auto& records = static_cast<CorrenteRecordsAlong&>(along);
    if (records.recordsRead() == 0)
        return;
    recordBuffer = records.state().buffer;
    TAGPAI = records.state().tagPai;
    keepEntity = records.state().keepEntity;
}

void TFrmCorrenteMes::prepareInsertion()
{
    CdsCompara.setFiltered(false);
    selectShowAll();
    CdsCompara.first();
}

QString TFrmCorrenteMes::noFileMessage() const
{
    return QStringLiteral("Informe o Arquivo XML Conta Corrente!!!");
}

QString TFrmCorrenteMes::fileGoneMessage(const QString& path) const
{
    return QStringLiteral("Arquivo XML não encontrado (") + path + QStringLiteral(")!");
}

void TFrmCorrenteMes::readInsertedFile()
{
    carregar(ARQUIVO, 1);
}

void TFrmCorrenteMes::mergeInsertedFile()
{
    CorrenteMerge merge(*this);
    merge.run();
}

void TFrmCorrenteMes::RadioButton1Click()
{
    CdsCompara.setFiltered(false);
}

void TFrmCorrenteMes::RadioButton2Click()
{
    CdsCompara.setFilterText("SITUACAO = 'DF'");
    CdsCompara.setFiltered(true);
}

ComparisonWindow::RecordTest TFrmCorrenteMes::recordTest() const
{
    return &CorrenteReader::recordParent;
}

} // namespace vx
