/*
 * Turns the command-line arguments into a CompareOptions and supplies the help text. One pass over
 * the arguments stores option values as it meets them and gathers everything else as positionals;
 * the checks that depend on the whole line, such as the number of positionals and options that
 * need each other, come after the loop. The first mistake ends the parse with its message. Whether
 * the files exist is not looked at here.
 */
#include "cli/CompareOptions.h"

namespace vx {

QString CompareOptions::usage()
{
    return QStringLiteral("Uso: verixduo-compare contabil|corrente ARQUIVO1 ARQUIVO2 [opções]\n"
                          "     verixduo-compare conferencia BALANCETE.xml CORRENTE.xml [opções]\n"
                          "\n"
                          "Compara dois arquivos XML do AUDESP do mesmo tipo e mês: ARQUIVO1, já aceito,\n"
                          "e ARQUIVO2, gerado agora. Valida, lê, junta por conta e aponta as diferenças.\n"
                          "\n"
                          "conferencia: confere o balancete (Conta Contábil) de um mês com o arquivo de\n"
                          "Conta Corrente do mesmo mês: as somas das contas correntes de cada conta\n"
                          "contábil devem ser iguais aos saldos e movimentos do balancete.\n"
                          "\n"
                          "Opções:\n"
                          "  --pasta-programa DIR        pasta do programa (KORU.INI, AUDESP.INI, VERIXAN.INI)\n"
                          "  --sem-validacao             não valida os arquivos pelo XSD\n"
                          "  --salvar ARQ.XML            grava a análise completa (pacote de dados)\n"
                          "  --csv ARQ.csv               exporta as linhas mostradas em CSV separado por ponto e\n"
                          "                              vírgula, valores com vírgula decimal (2512400,35)\n"
                          "  --csv-ponto                 no CSV, escreve os valores com ponto decimal (2512400.35)\n"
                          "  --xlsx ARQ.xlsx             exporta as linhas mostradas em planilha XLSX\n"
                          "  --pdf ARQ.pdf               grava o relatório em PDF\n"
                          "  --apenas-inconsistencias    mostra só as linhas com inconsistências\n"
                          "  --help                      mostra esta ajuda\n"
                          "  --version                   mostra a versão\n"
                          "\n"
                          "ARQUIVO2 deve ser outro arquivo, do mesmo mês e da mesma entidade de ARQUIVO1:\n"
                          "o mesmo arquivo duas vezes, ou arquivos de meses ou entidades diferentes, são\n"
                          "recusados (a pergunta da janela é respondida com Não).\n"
                          "\n"
                          "Saída: 0 sem inconsistências, 1 com inconsistências, 2 arquivo rejeitado ou erro.\n");
}

// When this returns false, out may already hold the options read before the mistake, so callers
// should use it only on success. An option given twice keeps its last value.
bool CompareOptions::parse(const QStringList& args, CompareOptions& out, QString& error)
{
    // Starts from the defaults, so an object used for an earlier parse carries nothing over.
    out = CompareOptions{};
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // see the value again as an option or a positional. The value is not examined for dashes:
        // in "--csv --pdf x.pdf", csv becomes "--pdf" and x.pdf is left as a positional.
        auto takeValue = [&](QString& target) -> bool {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("A opção %1 precisa de um valor.").arg(a);
                return false;
            }
            target = args[++i];
            // An empty value, as the shell passes for "", is refused because an empty string in
            // these fields means the option was not given.
            if (target.isEmpty()) {
                error = QStringLiteral("A opção %1 precisa de um valor.").arg(a);
                return false;
            }
            return true;
        };
        // Help and version return at once, without the checks after the loop, so they work with no
        // files named. Order matters: "--help --foo" shows the help, while "--foo --help" fails on
        // --foo first.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out.action = Action::Help;
            return true;
        }
        if (a == QLatin1String("--version")) {
            out.action = Action::Version;
            return true;
        }
        if (a == QLatin1String("--pasta-programa")) {
            if (!takeValue(out.programFolder))
                return false;
        } else if (a == QLatin1String("--sem-validacao")) {
            out.skipValidation = true;
        } else if (a == QLatin1String("--apenas-inconsistencias")) {
            out.onlyInconsistencies = true;
        } else if (a == QLatin1String("--salvar")) {
            if (!takeValue(out.savePacket))
                return false;
        } else if (a == QLatin1String("--csv")) {
            if (!takeValue(out.csv))
                return false;
        } else if (a == QLatin1String("--csv-ponto")) {
            out.csvPoint = true;
        } else if (a == QLatin1String("--xlsx")) {
            if (!takeValue(out.xlsx))
                return false;
        } else if (a == QLatin1String("--pdf")) {
            if (!takeValue(out.pdf))
                return false;
        } else if (a.startsWith(QLatin1String("--"))) {
            // Only names with two dashes are caught here. An argument such as "-x" falls through
            // to the positionals, where it counts towards the three expected.
            error = QStringLiteral("Opção desconhecida: %1").arg(a);
            return false;
        } else {
            positional.push_back(a);
        }
    }
    // The three are the kind and the two files, in that order; options may stand before, between
    // or after them.
    if (positional.size() != 3) {
        error = QStringLiteral("Informe o tipo (contabil, corrente ou conferencia) e os dois arquivos XML.");
        return false;
    }
    // Checked after the loop so that --csv-ponto may come before or after --csv.
    if (out.csvPoint && out.csv.isEmpty()) {
        error = QStringLiteral("A opção --csv-ponto vale apenas junto com --csv ARQ.csv.");
        return false;
    }
    // Lower case is used only for matching, so "Contabil" is accepted; the error below quotes the
    // word as typed.
    const QString kind = positional[0].toLower();
    if (kind == QLatin1String("contabil"))
        out.kind = Kind::Contabil;
    else if (kind == QLatin1String("corrente"))
        out.kind = Kind::Corrente;
    else if (kind == QLatin1String("conferencia") || kind == QStringLiteral("conferência"))
        out.kind = Kind::Conferencia;
    else {
        error = QStringLiteral("Tipo desconhecido: %1 (use contabil, corrente ou conferencia).").arg(positional[0]);
        return false;
    }
    out.file1 = positional[1];
    out.file2 = positional[2];
    return true;
}

} // namespace vx
