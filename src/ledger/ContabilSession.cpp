/*
 * Sets up the ledger comparison and hands the reading to ContabilReader and the merging to
 * ContabilMerge. The constructors build CdsCompara, ordered by entity and account. An insertion
 * fills CdsArq1 first and merges it afterwards, and GRAVAR carries the row-complete state between
 * the session and records read along the check.
 */
#include "ledger/ContabilSession.h"
#include "ledger/ContabilMerge.h"
#include "ledger/ContabilReader.h"
#include "ledger/ContabilRecords.h"
#include "comparison/ValueColumns.h"
#include "settings/Settings.h"

namespace vx {

namespace {
const char* const kOrder = "ENTIDADE;CONTACONTABIL";

// Records read along the check keep a row-complete flag of their own, set at
// the start as the window's is.
struct OwnRowCompleteFlag {
    bool gravar = true;
};
// Bases are built in the order listed, so gravar already holds its value when ContabilRecords'
// constructor receives it; swapping the two bases would pass it on too early.
class ContabilRecordsAlong : private OwnRowCompleteFlag, public ContabilRecords {
public:
    explicit ContabilRecordsAlong(bool rowComplete)
        : OwnRowCompleteFlag{rowComplete}
        , ContabilRecords(gravar)
    {}
};
} // namespace

ContabilSession::ContabilSession(TDM* dataModule)
{
    useSources(dataModule);
    createTables();
}

ContabilSession::ContabilSession(const ComparisonSources& sources)
{
    useSources(sources);
    createTables();
}

// Leaves the sources unset: the derived window calls useSources in its own constructor body, after
// the tables exist.
ContabilSession::ContabilSession()
{
    createTables();
}

void ContabilSession::createTables()
{
    CdsCompara.setFieldDefs(comparaFields());
    CdsCompara.createDataSet();
    CdsCompara.setIndexFieldNames(kOrder);
}

std::vector<GridColumn> ContabilSession::gridColumns() const
{
    std::vector<GridColumn> columns{
        {"ENTIDADE", QStringLiteral("ENTIDADE"), 0},
        {"CONTACONTABIL", QStringLiteral("CONTACONTABIL"), 0},
        {"NOME_CONPLA", QStringLiteral("NOME_CONTA"), 399},
    };
    for (GridColumn& c : slotGridColumns())
        columns.push_back(std::move(c));
    return columns;
}

// Captures the value GRAVAR has now, so a later change of the session's flag does not reach the
// records; each call makes a new object with its own flag.
MakePerFileRecords ContabilSession::perFileRecords() const
{
    return [rowComplete = GRAVAR](const std::string&, const FileSlot&) -> std::unique_ptr<PerFileRecords> {
        return std::make_unique<ContabilRecordsAlong>(rowComplete);
    };
}

bool ContabilSession::readingStartsAfresh() const
{
    return GRAVAR;
}

// The cast is unchecked: `along` must be an object made by perFileRecords(). Its final flag
// becomes the session's, as if the session had read the rows itself.
void ContabilSession::takeReadingState(PerFileRecords& along)
{
    GRAVAR = static_cast<ContabilRecords&>(along).rowComplete();
}

std::string ContabilSession::comparisonOrder() const
{
    return kOrder;
}

QString ContabilSession::clearQuestion() const
{
    return QStringLiteral("Deseja relamente limpar os dados inseridos da Conta Contábil?");
}

QString ContabilSession::savedAnalysisPath() const
{
    // No separator is added here, so the folder text must already end with one.
    return RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("COMPARAMESCONTABIL.XML");
}

std::vector<FieldDef> ContabilSession::arquivoFields()
{
    std::vector<FieldDef> defs = {
        {"ENTIDADE", FieldType::Integer, 0},
        {"CONTACONTABIL", FieldType::String, 20},
    };
    ValueColumns::appendPerFileFields(defs);
    return defs;
}

std::vector<FieldDef> ContabilSession::comparaFields()
{
    std::vector<FieldDef> defs = {
        {"ENTIDADE", FieldType::Integer, 0},
        {"CONTACONTABIL", FieldType::String, 20},
    };
    ValueColumns::appendSlotFields(defs, FileKind::Ledger);
    defs.push_back({"SITUACAO", FieldType::String, 2});
    defs.push_back({"DESCSITUACAO", FieldType::String, 255});
    defs.push_back({"NOME_CONPLA", FieldType::String, 255});
    defs.push_back({"TIPOCONTA", FieldType::String, 1});
    return defs;
}

void ContabilSession::Carregar()
{
    ContabilReader reader(*this);
    reader.Carregar();
}

QString ContabilSession::noFileMessage() const
{
    return QStringLiteral("Informe o Arquivo XML!!!");
}

QString ContabilSession::fileGoneMessage(const QString& path) const
{
    return QStringLiteral("Arquivo do XML não encontrado - ") + path + QStringLiteral("!");
}

void ContabilSession::readInsertedFile()
{
    // A row that the reading left open is merged as it is.
    Carregar();
}

void ContabilSession::mergeInsertedFile()
{
    ContabilMerge merge(*this);
    merge.run();
}

// Without CheckBox1 the filter is only switched off; its text stays set.
void ContabilSession::RadioButton1Click()
{
    if (CheckBox1) {
        CdsCompara.setFilterText("TIPOCONTA = 'A' ");
        CdsCompara.setFiltered(true);
    } else {
        CdsCompara.setFiltered(false);
    }
}

// Shows the differing rows. With CheckBox1 the text becomes "SITUACAO = 'DF' AND TIPOCONTA = 'A'
// ", so both conditions must hold; the blank before AND keeps it apart from the literal.
void ContabilSession::RadioButton2Click()
{
    std::string filter = "SITUACAO = 'DF'";
    if (CheckBox1)
        filter += " AND TIPOCONTA = 'A' ";
    CdsCompara.setFilterText(filter);
    CdsCompara.setFiltered(true);
}

ComparisonSession::RecordTest ContabilSession::recordTest() const
{
    return &ContabilReader::recordParent;
}

} // namespace vx
