/*
 * Turns an error kind and its message into a response by trying phrases from top to bottom; the
 * first match returns, so the order of the tests is part of the rules. Connection and dataset
 * errors go through textRules, which hands range errors to rangeRule; kinds that decide does not
 * settle itself go to otherRules. Positions count from 1 with 0 for absent, and names are cut out
 * of the message at fixed offsets from a found phrase, so an offset must change together with its
 * phrase. Nothing is kept between calls.
 */
#include "errors/ErrorMessageRules.h"
#include "errors/MessageText.h"

namespace vx {

namespace {

using M = MessageText;

// Caption of the four boxes about a missing or changed table or column: text:1, text:2, other:1
// and other:2.
const QString kStructureCaption = QStringLiteral("ERRO DE ESTRUTURA");
const QString kLostConnection = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// Case-sensitive. To match any casing, a caller passes a cased copy of the message and writes the
// phrase in that same case.
bool contains(const QString& message, const QString& part)
{
    return M::pos(part, message) > 0;
}

// Starts with no boxes and no reconnect, so a rule that adds nothing shows nothing and leaves the
// connection alone.
ErrorResponse with(const QString& rule)
{
    ErrorResponse r;
    r.rule = rule;
    return r;
}

} // namespace

ErrorResponse ErrorMessageRules::decide(ErrorKind kind, const QString& message, bool debuggerAttached)
{
    switch (kind) {
    case ErrorKind::Connection: {
        // Both phrases are required, since a library can fail to load for reasons other than its
        // architecture; with only the first, the message goes on to textRules. The lower-cased
        // copy serves the tests alone, and the box shows the original.
        const QString low = M::lower(message);
        if (contains(low, QStringLiteral("cannot load vendor library"))
            && contains(low, QStringLiteral("architecture"))) {
            ErrorResponse r = with(QStringLiteral("vendor"));
            r.show(QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser "
                                  "de mesma versão e 32 bits (x86).\r\r")
                       + message,
                   MsgIcon::Error);
            return r;
        }
        // The reconnect argument takes effect in text:21 only; the other text rules leave the
        // connection as it is.
        return textRules(message, ErrorResponse::Reconnect::Plain);
    }
    case ErrorKind::Dataset: return textRules(message, ErrorResponse::Reconnect::WithParameters);
    case ErrorKind::Conversion: {
        ErrorResponse r = with(QStringLiteral("conversion"));
        r.show(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                              "faixa permitida! O seguinte Erro Ocorreu:")
               + message);
        return r;
    }
    case ErrorKind::MemoryAccess: {
        // The response still names its rule, but holds no box.
        if (!debuggerAttached)
            return with(QStringLiteral("memory:silent"));
        ErrorResponse r = with(QStringLiteral("memory"));
        r.show(QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação."
                              "Anote o módulo que você está operando\r e contate seu representante...\r\r")
               + message);
        return r;
    }
    case ErrorKind::Other: break;
    }
    return otherRules(message);
}

QString ErrorMessageRules::quotedFieldName(const QString& message)
{
    // In "Field 'COD' not found" f is 1, and f + 6 = 7 skips "Field " to land on the opening
    // apostrophe. Starting at the second character of the rest and stopping at the next apostrophe
    // gives COD. With no closing apostrophe, everything to the end is returned.
    const qint64 f = M::pos(QStringLiteral("Field"), message);
    const QString rest = M::from(message, f + 6);
    return M::upTo(rest, 2, QLatin1Char('\''));
}

ErrorResponse ErrorMessageRules::textRules(const QString& message, ErrorResponse::Reconnect reconnect)
{
    const QString up = M::upper(message);
    // Looked for in the original text, so "FIELD" does not count, whereas the second phrase of
    // text:1 and text:2 matches in any casing.
    const bool hasField = contains(message, QStringLiteral("Field"));

    if (hasField && contains(up, QStringLiteral("NOT FOUND"))) {
        const qint64 f = M::pos(QStringLiteral("Field"), message);
        // The table name is what stands before "Field", less the colon and blank between them: in
        // "dsCad: Field 'COD' not found" f is 8, so the first 5 characters, dsCad, are taken.
        const QString table = M::copy(message, 1, f - 3);
        const QString field = quotedFieldName(message);
        ErrorResponse r = with(QStringLiteral("text:1"));
        r.show(
            QStringLiteral("O Campo \"") + field + QStringLiteral("\" não foi encontrado na tabela ") + table
                + QStringLiteral("!! \rAtualize a estrutura dos arquivos!!!\r"
                                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"
                                 "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                                 "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
            MsgIcon::Information, kStructureCaption);
        return r;
    }
    if (hasField && contains(up, QStringLiteral("IS NOT OF THE EXPECTED TYPE"))) {
        const QString field = quotedFieldName(message);
        ErrorResponse r = with(QStringLiteral("text:2"));
        r.show(
            QStringLiteral("O Tipo do Campo \"") + field
                + QStringLiteral("\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
                                 "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                                 "\"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, "
                                 "atualize a \"Definição das tabelas\" pela internet no site."),
            MsgIcon::Information, kStructureCaption);
        return r;
    }
    // Equality, not a search: only the bare message gets this box. A longer one containing the
    // same words goes on and can reach text:18, which also shows the message itself.
    if (message == QStringLiteral("Key violation")) {
        ErrorResponse r = with(QStringLiteral("text:3"));
        r.show(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), MsgIcon::Warning);
        return r;
    }
    if (message == QStringLiteral("Master has detail records. Cannot delete or modify.")) {
        ErrorResponse r = with(QStringLiteral("text:4"));
        r.show(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                              "cadastro(s).\r\rVerifique e tente novamente..."));
        return r;
    }
    if (contains(message, QStringLiteral("a valid date"))) {
        ErrorResponse r = with(QStringLiteral("text:5"));
        r.show(QStringLiteral("Data inválida, favor redigitá-la."));
        return r;
    }
    // For "Field 'NOME' must have a value" m is 14: the piece starts at 7, after "Field ", and is
    // 14 - 8 = 6 characters long, which leaves out the blank before "must". The apostrophes stay
    // in, so the box shows 'NOME' quoted.
    if (const qint64 m = M::pos(QStringLiteral("must have a value"), message); m > 0) {
        ErrorResponse r = with(QStringLiteral("text:6"));
        r.show(QStringLiteral("O Campo ") + M::copy(message, 7, m - 8) + QStringLiteral(" deve ser preenchido!!"));
        return r;
    }
    if (contains(message, QStringLiteral("Record locked by another user"))) {
        ErrorResponse r = with(QStringLiteral("text:7"));
        r.show(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                              "Verifique, ou tente mais tarde."));
        return r;
    }
    if (message == QStringLiteral("Record/Key deleted")) {
        ErrorResponse r = with(QStringLiteral("text:8"));
        r.show(QStringLiteral("Este registro foi excluído por outro usuário!!"));
        return r;
    }
    if (contains(message, QStringLiteral("Field value required"))) {
        const qint64 q = M::pos(QStringLiteral("Field:"), message);
        ErrorResponse r = with(QStringLiteral("text:9"));
        r.show(QStringLiteral("O Campo ") + M::copy(message, q + 7, q + 27) + QStringLiteral(" deve ser preenchido!!"));
        return r;
    }
    if (message == QStringLiteral("Cannot perform this operation on a closed dataset")) {
        ErrorResponse r = with(QStringLiteral("text:10"));
        r.show(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
        return r;
    }
    if (contains(message, QStringLiteral("There is no default printer currently selected"))) {
        ErrorResponse r = with(QStringLiteral("text:11"));
        r.show(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
        return r;
    }
    if (contains(message, QStringLiteral("Table does not exist"))) {
        // f + 6 skips "File:" and the blank after it; the rest of the message is shown, further
        // lines included.
        const qint64 f = M::pos(QStringLiteral("File:"), message);
        ErrorResponse r = with(QStringLiteral("text:12"));
        r.show(QStringLiteral("O Arquivo não existe. -> ") + M::from(message, f + 6));
        return r;
    }
    if (contains(message, QStringLiteral("Dataset not in edit or insert mode"))) {
        ErrorResponse r = with(QStringLiteral("text:13"));
        r.show(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
        return r;
    }
    if (contains(message, QStringLiteral("Cannot focus a disable"))) {
        ErrorResponse r = with(QStringLiteral("text:14"));
        r.show(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
        return r;
    }
    if (contains(message, QStringLiteral("empty dataset"))) {
        ErrorResponse r = with(QStringLiteral("text:15"));
        r.show(QStringLiteral("Operação inválida em uma tabela vazia!!"));
        return r;
    }
    if (contains(message, QStringLiteral("Circular datalinks are not"))) {
        ErrorResponse r = with(QStringLiteral("text:16"));
        r.show(QStringLiteral("Ocorreu um Circular Datalink!!"));
        return r;
    }
    if (contains(message, QStringLiteral("is not a valid floating point"))) {
        ErrorResponse r = with(QStringLiteral("text:17"));
        r.show(QStringLiteral("Número inválido favor redigitá-lo!"));
        return r;
    }
    // Must stay below text:3, which would otherwise never be reached.
    if (contains(message, QStringLiteral("Key violation"))) {
        ErrorResponse r = with(QStringLiteral("text:18"));
        r.show(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + message);
        return r;
    }
    if (contains(message, QStringLiteral("Invalid input value."))) {
        ErrorResponse r = with(QStringLiteral("text:19"));
        r.show(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar "
                              "o conteúdo anterior"));
        return r;
    }
    // rangeRule counts on this test having found the phrase, as it measures its pieces from there.
    if (contains(message, QStringLiteral("is not a valid value for field")))
        return rangeRule(message);
    // Matches in any casing. Being this far down, it is passed over when the message also holds an
    // earlier phrase, and then no reconnect is asked for.
    if (contains(up, QStringLiteral("UNABLE TO COMPLETE"))) {
        ErrorResponse r = with(QStringLiteral("text:21"));
        r.show(kLostConnection + message);
        r.reconnect = reconnect;
        return r;
    }
    ErrorResponse r = with(QStringLiteral("text:22"));
    // An empty message gives a response without boxes, unlike other:4, which shows its lead-in
    // even then.
    if (!message.isEmpty())
        r.show(message);
    return r;
}

ErrorResponse ErrorMessageRules::rangeRule(const QString& message)
{
    // Example: "150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100".
    // The phrase is found at p1 = 5 and is 30 characters long, so p1 + 32 = 37 is the first letter
    // of the name, past a blank and an apostrophe. The range phrase is at p2 = 49, and 49 - 5 - 35
    // = 9 is the length of PercPerda; the 35 also covers the closing apostrophe, full stop and
    // blank.
    const qint64 p1 = M::pos(QStringLiteral("is not a valid value for field"), message);
    const qint64 p2 = M::pos(QStringLiteral("The allowed range is"), message);
    // The search starts after the 20 characters of the range phrase, so a "to" inside the value or
    // the field name is not taken for the separator. In the example it starts at 69 and finds p3 =
    // 72.
    const qint64 p3 = M::posFrom(QStringLiteral("to"), message, p2 != 0 ? p2 + 20 : 1);

    const QString value = M::trim(M::copy(message, 1, p1 - 1));
    // The field's own name is compared as cut out of the message; all four
    // pieces are trimmed only when shown.
    QString field = M::copy(message, p1 + 32, p2 - p1 - 35);
    // These two names are replaced by readable ones; other fields appear as the message spells
    // them.
    if (field == QStringLiteral("PercConsumo"))
        field = QStringLiteral("Percentual de Consumo");
    else if (field == QStringLiteral("PercPerda"))
        field = QStringLiteral("Percentual da Perda");
    field = M::trim(field);
    // In the example this is 3 characters from position 69, " 0 ", trimmed to 0. The upper limit
    // starts at p3 + 2 = 74, just past "to", and runs to the end of the message, so whatever
    // follows the number is shown with it.
    const QString low = M::trim(M::copy(message, p2 + 20, p3 - p2 - 20));
    const QString high = M::trim(M::from(message, p3 + 2));

    ErrorResponse r = with(QStringLiteral("text:20"));
    r.show(QStringLiteral("O Valor Informado de: <") + value + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
           + field + QStringLiteral(">  deve estar entre  <") + low + QStringLiteral(">  e  <") + high
           + QStringLiteral("%>"));
    return r;
}

ErrorResponse ErrorMessageRules::otherRules(const QString& message)
{
    const QString up = M::upper(message);
    if (contains(up, QStringLiteral("TABLE UNKNOWN"))) {
        // A fixed position, which takes the message to begin with "Table unknown": 13 characters
        // and one separator, so the name starts at 15. For "Table unknown\nCLIENTES\n..." this
        // gives CLIENTES.
        const QString table = M::upTo(message, 15, QLatin1Char('\n'));
        ErrorResponse r = with(QStringLiteral("other:1"));
        r.show(
            QStringLiteral("A Tabela \"") + table
                + QStringLiteral("\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
                                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"
                                 "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                                 "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
            MsgIcon::Information, kStructureCaption);
        return r;
    }
    if (contains(up, QStringLiteral("COLUMN UNKNOWN"))) {
        // Found in the upper-cased copy but used on the original; this works because the casing
        // keeps every character at its position.
        const qint64 u = M::pos(QStringLiteral("UNKNOWN"), up);
        // Skips the 7 letters of "UNKNOWN" and one separator: in "Column unknown\nNOME\n..." u is
        // 8 and the name starts at 16. It ends at the line break, or at the end of the message if
        // there is none, and is cut to 19999 characters.
        const QString column = M::upTo(message, u + 8, QLatin1Char('\n')).left(19999);
        ErrorResponse r = with(QStringLiteral("other:2"));
        r.show(
            QStringLiteral("O Campo \"") + column
                + QStringLiteral("\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"
                                 "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                                 "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" "
                                 "ou pelo site."),
            MsgIcon::Information, kStructureCaption);
        return r;
    }
    // Comes after the table and column tests, so a message matching one of those does not
    // reconnect. This route has no reconnect argument and asks for the parameter list first, as
    // dataset errors do.
    if (contains(up, QStringLiteral("UNABLE TO COMPLETE"))) {
        ErrorResponse r = with(QStringLiteral("other:3"));
        r.show(kLostConnection + message);
        r.reconnect = ErrorResponse::Reconnect::WithParameters;
        return r;
    }
    ErrorResponse r = with(QStringLiteral("other:4"));
    // The fallback: a message no rule knows is shown as it came.
    r.show(QStringLiteral("O seguinte erro ocorreu...\rErro:") + message);
    return r;
}

} // namespace vx
