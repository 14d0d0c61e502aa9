#include "reconciliation/TFrmConferencia.h"
#include "core/Errors.h"
#include "comparison/ChartSource.h"
#include "comparison/ComparisonMessages.h"
#include "dialogs/DialogService.h"
#include "xml/TextRules.h"
#include "reconciliation/ConferenciaTable.h"
#include "reconciliation/ReconciliationRecords.h"
#include "settings/Settings.h"
#include "validation/SchemaCheck.h"
#include "xml/XmlDocument.h"

namespace vx {

namespace {
const QString kAtencao = QStringLiteral("Atenção");

void warn(const QString& text)
{
    showMessage(text, kAtencao, MsgIcon::Warning);
}

QString qs(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString pairText(PairMismatch::What what)
{
    switch (what) {
    case PairMismatch::What::Year: return QStringLiteral("do mesmo exercício");
    case PairMismatch::What::Month: return QStringLiteral("do mesmo mês");
    case PairMismatch::What::Entity: break;
    }
    return QStringLiteral("da mesma entidade");
}
} // namespace

TFrmConferencia::TFrmConferencia(TDM* dataModule)
{
    useSources(dataModule);
    rebuildComparison();
}

TFrmConferencia::TFrmConferencia(const ComparisonSources& sources)
{
    useSources(sources);
    rebuildComparison();
}

QString TFrmConferencia::caption() const
{
    return QStringLiteral("Conferência Balancete x Conta Corrente");
}

std::vector<FieldDef> TFrmConferencia::comparisonFields() const
{
    return ConferenciaTable::fields();
}

std::string TFrmConferencia::comparisonOrder() const
{
    return ConferenciaTable::order();
}

QString TFrmConferencia::clearQuestion() const
{
    return QStringLiteral("Deseja realmente limpar os dados da Conferência Balancete x Conta Corrente?");
}

QString TFrmConferencia::savedAnalysisPath() const
{
    return RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("CONFERENCIABALANCETECORRENTE.XML");
}

std::vector<GridColumn> TFrmConferencia::gridColumns() const
{
    return {
        {"ENTIDADE", QStringLiteral("ENTIDADE"), 0},
        {"CONTACONTABIL", QStringLiteral("CONTACONTABIL"), 0},
        {"NOME_CONPLA", QStringLiteral("NOME_CONTA"), 300},
        {"SALDOINICIAL1", QStringLiteral("SALDO INICIAL BALANCETE"), 0, true},
        {"SALDOINICIAL2", QStringLiteral("SALDO INICIAL CONTAS CORRENTES"), 0, true},
        {"DIFSALDOINICIAL", QStringLiteral("DIFERENÇA SALDO INICIAL"), 0, true},
        {"DEBITO1", QStringLiteral("DÉBITOS BALANCETE"), 0, true},
        {"DEBITO2", QStringLiteral("DÉBITOS CONTAS CORRENTES"), 0, true},
        {"DIFDEBITO", QStringLiteral("DIFERENÇA DÉBITOS"), 0, true},
        {"CREDITO1", QStringLiteral("CRÉDITOS BALANCETE"), 0, true},
        {"CREDITO2", QStringLiteral("CRÉDITOS CONTAS CORRENTES"), 0, true},
        {"DIFCREDITO", QStringLiteral("DIFERENÇA CRÉDITOS"), 0, true},
        {"SALDOFINAL1", QStringLiteral("SALDO FINAL BALANCETE"), 0, true},
        {"SALDOFINAL2", QStringLiteral("SALDO FINAL CONTAS CORRENTES"), 0, true},
        {"DIFSALDOFINAL", QStringLiteral("DIFERENÇA SALDO FINAL"), 0, true},
        {"QTDCORRENTES", QStringLiteral("CONTAS CORRENTES"), 0},
    };
}

void TFrmConferencia::EdtArq2ButtonClick()
{
    if (auto chosen = dialogs().openFile(QStringLiteral("XML|*.XML"), EdtArq2))
        EdtArq2 = *chosen;
    notifyControls();
}

bool TFrmConferencia::kindsAccepted(const QString& ledger, const QString& current)
{
    const std::pair<ReconciliationWalk::Kind, QString> files[] = {{ReconciliationWalk::Kind::Ledger, ledger},
                                                                  {ReconciliationWalk::Kind::Current, current}};
    for (const auto& [kind, path] : files) {
        if (!fileExists(path))
            continue; // the schema check says so in its own words
        XmlDocument doc;
        try {
            doc.loadFromFile(path.toStdString());
        } catch (const AppError&) {
            continue; // not well-formed: the schema check says why
        }
        if (!ReconciliationWalk::acceptedRoot(kind, TextRules::asciiUpper(doc.documentElementName()))) {
            const QString which = kind == ReconciliationWalk::Kind::Ledger
                ? QStringLiteral("O arquivo do balancete (Conta Contábil)")
                : QStringLiteral("O arquivo de Conta Corrente");
            warn(ReconciliationWalk::kindMessage(kind) + QStringLiteral("\r") + which + QStringLiteral(" \"") + path
                 + QStringLiteral("\" é de outro tipo."));
            SITUACAO = WalkStatus::Rejected;
            return false;
        }
    }
    return true;
}

MakePerFileRecords TFrmConferencia::perFileRecords() const
{
    return [kind = reading_, start = check_](MemTable& table, const std::string&,
                                             const FileSlot&) -> std::unique_ptr<PerFileRecords> {
        // No row is kept: the per-file table has one field because a table needs one.
        table.setFieldDefs({{"CONTACONTABIL", FieldType::String, 20}});
        return std::make_unique<ReconciliationRecords>(kind, start);
    };
}

void TFrmConferencia::takeReadingState(PerFileRecords& along)
{
    check_ = std::move(static_cast<ReconciliationRecords&>(along).check());
}

bool TFrmConferencia::readFile(ReconciliationWalk::Kind kind, const QString& path)
{
    reading_ = kind;
    SITUACAO = WalkStatus::NotStarted;
    MES = FileSlot::None;
    InsertionOutcome checked;
    checked.file = path;
    if (stoppedBeforeCheck(path, checked) || !checkFile(path)) {
        checked.kind = InsertionOutcome::Kind::CheckFailed;
        for (const ComparisonMessages::Message& m : ComparisonMessages::ofInsertion(checked, *this))
            warn(m.text);
        SITUACAO = WalkStatus::Rejected;
        return false;
    }
    if (!fileExists(path)) {
        warn(QStringLiteral("Arquivo do XML não encontrado - ") + path + QStringLiteral("!"));
        SITUACAO = WalkStatus::Rejected;
        return false;
    }
    const bool ledger = kind == ReconciliationWalk::Kind::Ledger;
    ReconciliationWalk walk(*this, kind, [this, ledger](const ReconciliationWalk& w) {
        if (!w.sawMonth()) {
            rejectFile(QStringLiteral("Arquivo XML sem o elemento do mês (gen:MesExercicio); não é possível "
                                      "conferir o mês dos arquivos!!!"));
            return false;
        }
        if (ledger)
            return samePeriodAndEntity(w);
        current_ = {w.year(), w.month(), w.entity()};
        return true;
    });
    // The file's records come into check_ unless the walk refused the file
    // (a refusal ends the whole check).
    readDocument(walk, {{"CONTACONTABIL", FieldType::String, 20}});
    if (SITUACAO == WalkStatus::Rejected)
        return false;
    return walk.finish() && SITUACAO != WalkStatus::Rejected;
}

bool TFrmConferencia::samePeriodAndEntity(const ReconciliationWalk& ledger)
{
    const std::optional<PairMismatch> m =
        PairMismatch::between({ledger.year(), ledger.month(), ledger.entity()}, current_);
    if (!m)
        return true;
    rejectFile(QStringLiteral("Os arquivos não são %1: balancete %2, conta corrente %3!!!")
                   .arg(pairText(m->what), qs(m->ledger), qs(m->current)));
    return false;
}

void TFrmConferencia::checkFiles()
{
    XMLDoc.setActive(false);
    SITUACAO = WalkStatus::NotStarted;
    ERROR = 0;
    completed = false;

    if (EdtArq1.trimmed().isEmpty()) {
        warn(QStringLiteral("Informe o Arquivo XML do Balancete (Conta Contábil)!!!"));
        focusFileBox();
        return;
    }
    if (EdtArq2.trimmed().isEmpty()) {
        warn(QStringLiteral("Informe o Arquivo XML de Conta Corrente!!!"));
        return;
    }
    ARQUIVO = EdtArq1;
    rebuildComparison();
    // An empty result has nothing to save; a new one asks before closing.
    modified = false;
    if (!kindsAccepted(EdtArq1, EdtArq2))
        return;

    // The current accounts first: their sums per ledger account are all that
    // is kept; the ledger file is then read row by row against them.
    check_ = LedgerCurrentCheck();
    const bool read =
        readFile(ReconciliationWalk::Kind::Current, EdtArq2) && readFile(ReconciliationWalk::Kind::Ledger, EdtArq1);
    const ConferenciaOutcome outcome = read ? check_.outcome() : ConferenciaOutcome();
    check_ = LedgerCurrentCheck();
    if (!read)
        return;
    XMLDoc.setActive(false);
    CdsArq1.close();

    {
        WaitGuard wait(QStringLiteral("Conferindo Saldos"));
        dialogs().processMessages();
        ChartSource& accounts = chart();
        ConferenciaTable::fill(CdsCompara, outcome,
                               [&accounts](const std::string& account) { return accounts.lookUp(account).TITCO; });
    }
    modified = CdsCompara.totalCount() > 0;
    completed = true;
    // An empty current-account file is told before the rows are shown.
    const ConferenciaOutcome::Verdict verdict = outcome.verdict();
    if (verdict == ConferenciaOutcome::Verdict::NothingToCheck)
        tell(verdict);
    selectShowAll();
    if (verdict != ConferenciaOutcome::Verdict::NothingToCheck)
        tell(verdict);
}

void TFrmConferencia::analyse()
{
    if (CdsCompara.totalCount() == 0) {
        warn(QStringLiteral("Informe os arquivos do Balancete e de Conta Corrente e clique em Conferir!!!"));
        return;
    }
    tellResult();
}

void TFrmConferencia::tell(ConferenciaOutcome::Verdict verdict)
{
    ERROR = verdict == ConferenciaOutcome::Verdict::Agree ? 0 : 1;
    switch (verdict) {
    case ConferenciaOutcome::Verdict::NothingToCheck:
        warn(QStringLiteral("O arquivo de Conta Corrente não tem registros; não há saldos a conferir!!!"));
        break;
    case ConferenciaOutcome::Verdict::Inconsistent:
        warn(QStringLiteral("Arquivos com inconsistências, verifique!!!"));
        break;
    case ConferenciaOutcome::Verdict::Agree:
        showMessage(QStringLiteral("Não foram encontradas inconsistências!"), kAtencao, MsgIcon::Information);
        break;
    }
}

void TFrmConferencia::tellResult()
{
    const bool onlyMarked = CdsCompara.filtered();
    CdsCompara.setFiltered(false);
    bool marked = false;
    const int sit = CdsCompara.field("SITUACAO");
    for (int i = 0; i < CdsCompara.recordCount() && !marked; ++i)
        marked = CdsCompara.valueAt(i, sit) == "DF";
    CdsCompara.setFiltered(onlyMarked);
    tell(marked ? ConferenciaOutcome::Verdict::Inconsistent : ConferenciaOutcome::Verdict::Agree);
}

void TFrmConferencia::RadioButton1Click()
{
    CdsCompara.setFiltered(false);
}

void TFrmConferencia::RadioButton2Click()
{
    CdsCompara.setFilterText("SITUACAO = 'DF'");
    CdsCompara.setFiltered(true);
}

} // namespace vx
