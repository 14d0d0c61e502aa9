/*
 * Turns the outcomes of a comparison's steps (insertion, analysis, save, reload) into the
 * Portuguese messages and questions for the user. Nothing is shown or changed here: the functions
 * return texts, and the caller presents them. An insertion can yield several messages, in the
 * order they are to be told, and ends with the analysis result when the file was merged; the other
 * outcomes yield one message or none. The session is consulted only for the texts that it words
 * itself.
 */
#include "comparison/ComparisonMessages.h"
#include "comparison/ComparisonSession.h"
#include "comparison/FilePairCheck.h"
#include "validation/SchemaCheckMessages.h"

namespace vx {

namespace {
ComparisonMessages::Message warning(const QString& text)
{
    // The second member is the warning flag: true here, false for plain information.
    return {text, true};
}
ComparisonMessages::Message information(const QString& text)
{
    return {text, false};
}
const QString kCheckFailed = QStringLiteral("Operação Cancelada!!!\rArquivo XML com Erros, verifique!!!");
} // namespace

const QString& ComparisonMessages::caption()
{
    static const QString atencao = QStringLiteral("Atenção");
    return atencao;
}

std::vector<ComparisonMessages::Message> ComparisonMessages::ofInsertion(const InsertionOutcome& o,
                                                                         const ComparisonSession& session)
{
    using Kind = InsertionOutcome::Kind;
    using Stop = InsertionOutcome::CheckStop;
    std::vector<Message> said;
    // Told first, whatever became of the file afterwards, because the clearing took place before
    // the insertion ended.
    if (o.clearedForThirdFile)
        said.push_back(cleared());
    switch (o.kind) {
    case Kind::NoFile: said.push_back(warning(session.noFileMessage())); break;
    case Kind::SameFile: said.push_back(warning(FilePairCheck::sameFileMessage(o.first))); break;
    // A failed check gives the particular cause first, when there is one to tell, and then the
    // general notice that the operation was cancelled.
    case Kind::CheckFailed:
        if (o.check == Stop::SchemaCheck) {
            // The schema check may have no box of its own to show; the general notice then stands
            // alone. Otherwise its details and its system-modal flag are carried over unchanged.
            if (const std::optional<MessageBoxRequest> box = SchemaCheckMessages::ofOutcome(o.schemaCheck))
                said.push_back({box->text, true, box->systemModal, box->details});
        } else if (o.check == Stop::FileMissing) {
            said.push_back(warning(SchemaCheckMessages::fileMissing()));
        } else {
            // Two causes remain: the file names no schema, or the schema it names was not found.
            // The second quotes the schema's name, so that the user knows what to look for.
            const QString why = o.check == Stop::NoSchemaReference
                ? QStringLiteral("o arquivo não indica o seu esquema XSD (DOCTYPE, xsi:schemaLocation ou "
                                 "xsi:noNamespaceSchemaLocation)")
                : QStringLiteral("o esquema XSD \"%1\" não foi encontrado (verifique a pasta XSDOFICIAL do "
                                 "AUDESP.INI)")
                      .arg(o.schemaMissing);
            // Both values go into one arg() call, which replaces the markers in a single pass: a
            // "%2" inside the file name stays as it is. Two chained calls would replace it too.
            said.push_back(warning(QStringLiteral("O arquivo %1 não foi validado: %2. Use --sem-validacao para "
                                                  "compará-lo sem a validação.")
                                       .arg(o.file, why)));
        }
        said.push_back(warning(kCheckFailed));
        break;
    case Kind::FileGone: said.push_back(warning(session.fileGoneMessage(o.file))); break;
    case Kind::Cancelled:
        said.push_back(warning(QStringLiteral("Operação Cancelada!!!\rO arquivo não foi inserido; a comparação "
                                              "continua como estava.")));
        break;
    case Kind::Rejected: said.push_back(warning(ofRefusal(o.refusal))); break;
    case Kind::NoMonth: {
        QString text = QStringLiteral("Arquivo XML sem o elemento do mês (gen:MesExercicio); não é possível "
                                      "definir se é o 1º ou o 2º arquivo!!!");
        // When a month element was met under another prefix, its spelling is quoted, so the user
        // sees why a month that is plainly in the file was not recognised.
        if (!o.monthWrittenAs.isEmpty())
            text += QStringLiteral("\rO elemento do mês está escrito \"") + o.monthWrittenAs
                + QStringLiteral("\"; o programa reconhece apenas o prefixo \"gen\" (gen:MesExercicio).");
        said.push_back(warning(text));
        break;
    }
    // The list may therefore be empty, or hold only the clearing message; callers must not count
    // on a last entry.
    case Kind::PairRefused: break; // the user said no: nothing more to tell
    case Kind::Merged: said.push_back(ofAnalysis(o.analysis)); break;
    }
    return said;
}

ComparisonMessages::Message ComparisonMessages::ofAnalysis(AnalysisOutcome outcome)
{
    switch (outcome) {
    case AnalysisOutcome::NoData: return warning(QStringLiteral("Não há dados para analisar!"));
    case AnalysisOutcome::NextFile: return information(QStringLiteral("Informe o próximo arquivo!"));
    case AnalysisOutcome::Inconsistent: return warning(QStringLiteral("Arquivos com inconsistências, verifique!!!"));
    // Leaves the switch for the return below, which tells that no inconsistency was found.
    case AnalysisOutcome::Consistent: break;
    }
    return information(QStringLiteral("Não foram encontradas inconsistências!"));
}

std::optional<ComparisonMessages::Message> ComparisonMessages::ofSave(const SaveOutcome& o)
{
    switch (o.kind) {
    case SaveOutcome::Kind::NothingToSave: return warning(QStringLiteral("Não há registros para salvar!!!"));
    case SaveOutcome::Kind::SymbolicLink:
        return warning(QStringLiteral("O arquivo %1 é um link simbólico para %2; a análise não foi salva. "
                                      "Remova o link e salve de novo.")
                           .arg(o.link, o.linkTarget));
    // The user declined to replace the saved analysis, so there is nothing to announce; an empty
    // result means no message, not a success.
    case SaveOutcome::Kind::NotReplaced: return std::nullopt;
    case SaveOutcome::Kind::Saved: break;
    }
    return information(QStringLiteral("Arquivo salvo com sucesso!!!"));
}

std::optional<ComparisonMessages::Message> ComparisonMessages::ofReload(const ReloadOutcome& o)
{
    switch (o.kind) {
    // A successful load is silent; only a cancelled or failed reading is told.
    case ReloadOutcome::Kind::Loaded: return std::nullopt;
    case ReloadOutcome::Kind::Cancelled:
        return warning(QStringLiteral("Operação Cancelada!!!\rA análise salva não foi carregada: a janela começa "
                                      "vazia e o arquivo salvo não foi alterado."));
    case ReloadOutcome::Kind::Unreadable: break;
    }
    // The failure text comes last and is inserted together with the path in one pass, so percent
    // signs in either are not taken for markers.
    return warning(QStringLiteral("Não foi possível ler a análise salva em \"%1\":\r%2\r"
                                  "A análise começa vazia; o arquivo salvo não foi alterado.")
                       .arg(o.path, o.failure));
}

ComparisonMessages::Message ComparisonMessages::cleared()
{
    return information(QStringLiteral("Operação Concluída!!!"));
}

QString ComparisonMessages::ofRefusal(const ReadingRefusal& refusal)
{
    // For a wrong year, the refusal's text holds only the year and is completed here into a
    // sentence; for any other reason it is already the whole message.
    if (refusal.reason == ReadingRefusal::Reason::WrongYear)
        return QStringLiteral("Arquivo XML não é referente ao Exercício de ") + refusal.text + QStringLiteral("!!!");
    return refusal.text;
}

QString ComparisonMessages::newComparisonQuestion()
{
    // The text spells out what each answer does, since "Sim" empties only the table in memory: the
    // analysis on disk stays until the next save.
    return QStringLiteral("A janela contém uma análise salva.\rDeseja iniciar uma nova comparação com este "
                          "arquivo?\r\rSim: a tabela começa vazia; a análise salva continua no disco até que a "
                          "nova seja salva.\rNão: o arquivo é inserido na análise salva.");
}

QString ComparisonMessages::replaceQuestion(bool notRead)
{
    // Both cases ask the same thing but for different causes: true means this window never loaded
    // the saved analysis, false that it changed on disk after being read.
    return notRead ? QStringLiteral("A análise salva não foi carregada nesta janela (a leitura foi cancelada).\r"
                                    "Deseja substituí-la pela análise desta janela?")
                   : QStringLiteral("A análise salva foi alterada por outro usuário depois que esta janela a leu.\r"
                                    "Deseja substituí-la pela análise desta janela?");
}

} // namespace vx
