/*
 * Runs the check of a ledger file against a current-account file and fills the result table.
 * checkPair drives it: kindsAccepted looks at both document elements, then readFile takes the
 * current-account file and after it the ledger file. That order is needed, because the first
 * reading leaves its period and entity in current_ and its sums in check_, and the second is
 * compared with both. Each reading works on a copy of check_ that comes back through
 * takeReadingState. The outcome then goes to ConferenciaTable::fill, and the radio buttons and
 * verdictOfRows work on the rows by their SITUACAO.
 */
#include "reconciliation/ConferenciaSession.h"
#include "core/Errors.h"
#include "comparison/ChartSource.h"
#include "dialogs/DialogService.h"
#include "xml/TextRules.h"
#include "reconciliation/ConferenciaTable.h"
#include "reconciliation/ReconciliationRecords.h"
#include "settings/Settings.h"
#include "xml/XmlDocument.h"

namespace vx {

namespace {
QString qs(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Completes "Os arquivos não são ..." in samePeriodAndEntity. Entity leaves the switch and takes
// the last return, so every path gives a text.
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

ConferenciaSession::ConferenciaSession(TDM* dataModule)
{
    useSources(dataModule);
    rebuildComparison();
}

ConferenciaSession::ConferenciaSession(const ComparisonSources& sources)
{
    useSources(sources);
    rebuildComparison();
}

// Virtual calls made while this constructor runs reach the overrides of this class, not those of a
// window derived from it.
ConferenciaSession::ConferenciaSession()
{
    rebuildComparison();
}

std::vector<FieldDef> ConferenciaSession::comparisonFields() const
{
    return ConferenciaTable::fields();
}

std::string ConferenciaSession::comparisonOrder() const
{
    return ConferenciaTable::order();
}

QString ConferenciaSession::clearQuestion() const
{
    return QStringLiteral("Deseja realmente limpar os dados da Conferência Balancete x Conta Corrente?");
}

QString ConferenciaSession::savedAnalysisPath() const
{
    return RETORNA_CAMINHO(QStringLiteral("D")) + QStringLiteral("CONFERENCIABALANCETECORRENTE.XML");
}

// Each first name must be a field of ConferenciaTable::fields. SITUACAO and DESCSITUACAO have no
// column here, though the filter of RadioButton2Click needs the former. The trailing true is set
// on the twelve amount columns only.
std::vector<GridColumn> ConferenciaSession::gridColumns() const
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

bool ConferenciaSession::kindsAccepted(const QString& ledger, const QString& current,
                                       ConferenciaRunOutcome& outcome)
{
    // The ledger comes first, so when both files are of the wrong kind the ledger file is the one
    // named.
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
        // The element name is put in upper case first, so the case used in the file does not
        // decide its kind.
        if (!ReconciliationWalk::acceptedRoot(kind, TextRules::asciiUpper(doc.documentElementName()))) {
            outcome.kind = ConferenciaRunOutcome::Kind::WrongKind;
            outcome.file = path;
            outcome.ledger = kind == ReconciliationWalk::Kind::Ledger;
            SITUACAO = WalkStatus::Rejected;
            return false;
        }
    }
    return true;
}

// The lambda captures the kind and the sums by value, so a reading adds to its own copy and check_
// stays as it was until takeReadingState. The ledger file's reading thus starts with the current
// accounts' sums.
MakePerFileRecords ConferenciaSession::perFileRecords() const
{
    return [kind = reading_, start = check_](const std::string&,
                                             const FileSlot&) -> std::unique_ptr<PerFileRecords> {
        return std::make_unique<ReconciliationRecords>(kind, start);
    };
}

void ConferenciaSession::takeReadingState(PerFileRecords& along)
{
    // The cast relies on perFileRecords, which creates nothing but ReconciliationRecords. The sums
    // are moved out, so `along` must not be asked for them again.
    check_ = std::move(static_cast<ReconciliationRecords&>(along).check());
}

bool ConferenciaSession::readFile(ReconciliationWalk::Kind kind, const QString& path,
                                  ConferenciaRunOutcome& outcome)
{
    using Kind = ConferenciaRunOutcome::Kind;
    // Set before the check starts, because asksValidationConfirmation, recordTest and
    // perFileRecords all answer by reading_.
    reading_ = kind;
    SITUACAO = WalkStatus::NotStarted;
    MES = FileSlot::None;
    outcome.file = path;
    InsertionOutcome& checked = outcome.check;
    // The same outcome serves both files; without this reset the ledger file would start with what
    // the current-account file's check left.
    checked = InsertionOutcome();
    checked.file = path;
    // A stop here skips checkFile altogether, and `checked` keeps what stoppedBeforeCheck put in
    // it; schemaChecked is taken over only when the check really ran.
    const bool stopped = stoppedBeforeCheck(path, checked);
    if (stopped || !checkFile(path)) {
        checked.kind = InsertionOutcome::Kind::CheckFailed;
        if (!stopped)
            checked.schemaCheck = schemaChecked();
        outcome.kind = Kind::CheckFailed;
        SITUACAO = WalkStatus::Rejected;
        return false;
    }
    // The file is opened again for the walk, so it must still be there after the check.
    if (!fileExists(path)) {
        outcome.kind = Kind::FileGone;
        SITUACAO = WalkStatus::Rejected;
        return false;
    }
    const bool ledger = kind == ReconciliationWalk::Kind::Ledger;
    // The walk's descriptor test: a file without its month is refused, the current-account file
    // leaves its descriptor in current_, and the ledger file is compared with it.
    ReconciliationWalk walk(*this, kind, [this, ledger](const ReconciliationWalk& w) {
        if (!w.sawMonth()) {
            refuseFile({ReadingRefusal::Reason::NotAPair,
                        QStringLiteral("Arquivo XML sem o elemento do mês (gen:MesExercicio); não é possível "
                                       "conferir o mês dos arquivos!!!")});
            return false;
        }
        if (ledger)
            return samePeriodAndEntity(w);
        current_ = {w.year(), w.month(), w.entity()};
        return true;
    });
    // The file's records come into check_ unless the walk refused the file
    // (a refusal ends the whole check).
    readDocument(walk);
    // A refusal can come from the reading or from finish, so SITUACAO is tested on both sides of
    // it.
    if (SITUACAO != WalkStatus::Rejected && walk.finish() && SITUACAO != WalkStatus::Rejected)
        return true;
    outcome.kind = Kind::Refused;
    outcome.refusal = refusal();
    return false;
}

bool ConferenciaSession::samePeriodAndEntity(const ReconciliationWalk& ledger)
{
    // Codes are compared as numbers: ledger month "03" and current month "3" pass, while "03" and
    // "4" are refused as "do mesmo mês" with both texts shown.
    const std::optional<PairMismatch> m =
        PairMismatch::between({ledger.year(), ledger.month(), ledger.entity()}, current_);
    if (!m)
        return true;
    // One arg call takes all three texts, so a "%2" inside a file's text is not replaced in its
    // turn.
    refuseFile({ReadingRefusal::Reason::NotAPair, QStringLiteral("Os arquivos não são %1: balancete %2, conta corrente %3!!!")
                                                      .arg(pairText(m->what), qs(m->ledger), qs(m->current))});
    return false;
}

ConferenciaRunOutcome ConferenciaSession::checkPair(ComparisonChoices& choices)
{
    using Kind = ConferenciaRunOutcome::Kind;
    const StepChoices asking(*this, choices);
    XMLDoc.setActive(false);
    SITUACAO = WalkStatus::NotStarted;
    ERROR = 0;
    completed = false;

    ConferenciaRunOutcome outcome;
    // The outcome starts as NoLedgerFile, so it can be returned as it is.
    if (EdtArq1.trimmed().isEmpty())
        return outcome;
    if (EdtArq2.trimmed().isEmpty()) {
        outcome.kind = Kind::NoCurrentFile;
        return outcome;
    }
    ARQUIVO = EdtArq1;
    rebuildComparison();
    // An empty result has nothing to save; a new one asks before closing.
    modified = false;
    if (!kindsAccepted(EdtArq1, EdtArq2, outcome))
        return outcome;

    // The current accounts first: their sums per ledger account are all that
    // is kept; the ledger file is then read row by row against them.
    check_ = LedgerCurrentCheck();
    // The ledger file is not opened when the current-account file was refused, and `outcome` then
    // keeps the reason for the first refusal.
    const bool read = readFile(ReconciliationWalk::Kind::Current, EdtArq2, outcome)
        && readFile(ReconciliationWalk::Kind::Ledger, EdtArq1, outcome);
    const ConferenciaOutcome found = read ? check_.outcome() : ConferenciaOutcome();
    // The outcome holds its own values, so the sums can go now, whether the files were accepted or
    // not.
    check_ = LedgerCurrentCheck();
    if (!read)
        return outcome;
    XMLDoc.setActive(false);
    CdsArq1.clear();

    {
        // The braces end the wait guard before nothingToCheck can tell its message.
        WaitGuard wait(QStringLiteral("Conferindo Saldos"));
        dialogs().processMessages();
        ChartSource& accounts = chart();
        ConferenciaTable::fill(CdsCompara, found,
                               [&accounts](const std::string& account) { return accounts.lookUp(account).TITCO; });
    }
    modified = CdsCompara.totalCount() > 0;
    completed = true;
    outcome.kind = Kind::Checked;
    // readFile left the ledger file's path here, which belongs to refusals only.
    outcome.file.clear();
    outcome.verdict = found.verdict();
    // Only Agree gives 0; an empty current-account file, with nothing to check, also sets 1.
    ERROR = outcome.verdict == ConferenciaOutcome::Verdict::Agree ? 0 : 1;
    // An empty current-account file is told before the rows are shown.
    if (outcome.verdict == ConferenciaOutcome::Verdict::NothingToCheck)
        nothingToCheck();
    selectShowAll();
    return outcome;
}

// The filter is lifted so that every row counts, whatever the user is viewing, and put back
// afterwards. The scan stops at the first "DF": with rows "", "DF", "" it ends after the second,
// and ERROR becomes 1.
ConferenciaOutcome::Verdict ConferenciaSession::verdictOfRows()
{
    const bool onlyMarked = CdsCompara.filtered();
    CdsCompara.setFiltered(false);
    bool marked = false;
    const int sit = CdsCompara.field("SITUACAO");
    for (int i = 0; i < CdsCompara.recordCount() && !marked; ++i)
        marked = CdsCompara.valueAt(i, sit) == "DF";
    CdsCompara.setFiltered(onlyMarked);
    ERROR = marked ? 1 : 0;
    return marked ? ConferenciaOutcome::Verdict::Inconsistent : ConferenciaOutcome::Verdict::Agree;
}

void ConferenciaSession::RadioButton1Click()
{
    CdsCompara.setFiltered(false);
}

void ConferenciaSession::RadioButton2Click()
{
    // "DF" is the mark ConferenciaTable::fill writes; a change there must be made here and in
    // verdictOfRows too.
    CdsCompara.setFilterText("SITUACAO = 'DF'");
    CdsCompara.setFiltered(true);
}

} // namespace vx
