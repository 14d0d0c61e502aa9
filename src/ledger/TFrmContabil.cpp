#include "ledger/TFrmContabil.h"
#include "dialogs/DialogService.h"
#include "ledger/ContabilMerge.h"
#include "ledger/ContabilReader.h"
#include "settings/Settings.h"

namespace vx {

namespace {
const char* const kOrder = "ENTIDADE;CONTACONTABIL";
const QString kAtencao = QStringLiteral("Atenção");
} // namespace

TFrmContabil::TFrmContabil(TDM* dataModule)
    : ComparisonWindow(dataModule)
{
    CdsArq1.setFieldDefs(arquivoFields());
    CdsArq1.createDataSet();
    CdsCompara.setFieldDefs(comparaFields());
    CdsCompara.createDataSet();
    CdsCompara.setIndexFieldNames(kOrder);
}

std::vector<GridColumn> TFrmContabil::gridColumns() const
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

QString TFrmContabil::caption() const
{
    return QStringLiteral("Analisador de Saldos do Arquivo Conta Contábil");
}

std::string TFrmContabil::comparisonOrder() const
{
    return kOrder;
}

QString TFrmContabil::clearQuestion() const
{
    return QStringLiteral("Deseja relamente limpar os dados inseridos da Conta Contábil?");
}

QString TFrmContabil::savedAnalysisPath() const
{
    return RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("COMPARAMESCONTABIL.XML");
}

std::vector<FieldDef> TFrmContabil::arquivoFields()
{
    return {
        {"ENTIDADE", FieldType::Integer, 0},         {"CONTACONTABIL", FieldType::String, 20},
        {"NATINICIAL", FieldType::String, 1},        {"SALDOINICIAL", FieldType::String, 50},
        {"MOVIMENTOCREDITO", FieldType::String, 50}, {"MOVIMENTODEBITO", FieldType::String, 50},
        {"SALDOFINAL", FieldType::String, 50},       {"NATFINAL", FieldType::String, 1},
    };
}

std::vector<FieldDef> TFrmContabil::comparaFields()
{
    std::vector<FieldDef> defs = {
        {"ENTIDADE", FieldType::Integer, 0},
        {"CONTACONTABIL", FieldType::String, 20},
    };
    for (const char* slot : {"1", "2"}) {
        defs.push_back({std::string("NATINICIAL") + slot, FieldType::String, 1});
        defs.push_back({std::string("SALDOINICIAL") + slot, FieldType::String, 50});
        defs.push_back({std::string("CREDITO") + slot, FieldType::String, 50});
        defs.push_back({std::string("DEBITO") + slot, FieldType::String, 50});
        defs.push_back({std::string("SALDOFINAL") + slot, FieldType::String, 50});
        defs.push_back({std::string("NATFINAL") + slot, FieldType::String, 1});
    }
    defs.push_back({"SITUACAO", FieldType::String, 2});
    defs.push_back({"DESCSITUACAO", FieldType::String, 255});
    defs.push_back({"NOME_CONPLA", FieldType::String, 255});
    defs.push_back({"TIPOCONTA", FieldType::String, 1});
    return defs;
}

void TFrmContabil::Carregar()
{
    ContabilReader reader(*this);
    reader.Carregar();
}

void TFrmContabil::BtnOkClick()
{
    XMLDoc.setActive(false);
    SITUACAO = WalkStatus::NotStarted;
    ERROR = 0;
    GRAVAR = true;

    if (EdtArq1.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Informe o Arquivo XML!!!"), kAtencao, MsgIcon::Warning);
        focusFileBox();
        return;
    }
    ARQUIVO = EdtArq1;

    if (!Valida_xml(ARQUIVO)) {
        showMessage(QStringLiteral("Operação Cancelada!!!\rArquivo XML com Erros, verifique!!!"), kAtencao,
                    MsgIcon::Warning);
        return;
    }

    if (!fileExists(ARQUIVO)) {
        // Gone since its check: nothing was read, so there is nothing to merge
        // or analyse; this one message says why, and the slot stays free for
        // the next file.
        showMessage(QStringLiteral("Arquivo do XML não encontrado - ") + ARQUIVO + QStringLiteral("!"), kAtencao,
                    MsgIcon::Warning);
        CdsArq1.setIndexFieldNames(kOrder);
        return;
    }
    Carregar();

    // Moving to the first row commits a row that the reading left open.
    CdsArq1.first();

    if (SITUACAO != WalkStatus::Rejected && slotIsKnown()) {
        // Before the merge, which lets the per-file rows go as it merges them.
        noteRepeatedKeys();
        ContabilMerge merge(*this);
        merge.run();
        btnanaliseClick();
    }
    CdsArq1.setIndexFieldNames(kOrder);
}

void TFrmContabil::RadioButton1Click()
{
    if (CheckBox1) {
        CdsCompara.setFilterText("TIPOCONTA = 'A' ");
        CdsCompara.setFiltered(true);
    } else {
        CdsCompara.setFiltered(false);
    }
}

void TFrmContabil::RadioButton2Click()
{
    std::string filter = "SITUACAO = 'DF'";
    if (CheckBox1)
        filter += " AND TIPOCONTA = 'A' ";
    CdsCompara.setFilterText(filter);
    CdsCompara.setFiltered(true);
}

ComparisonWindow::RecordTest TFrmContabil::recordTest() const
{
    return &ContabilReader::recordParent;
}

} // namespace vx
