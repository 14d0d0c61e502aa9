// Which box each error gets: every rule, in order, with the texts as the user
// must see them.
#include "errors/ErrorMessageRules.h"
#include <cstring>
#include <gtest/gtest.h>

using vx::ErrorKind;
using vx::ErrorMessageRules;
using vx::ErrorResponse;
using vx::MsgIcon;

namespace {

// One row of the table: the input for `ErrorMessageRules::decide` (kind and message) and what must
// come back for it. `EveryRuleGivesItsBox` walks the rows, converts the strings from UTF-8 and
// compares rule id, box and reconnect field by field. A row can only describe an answer with
// exactly one box; answers without a box are checked in `SilentCases`.
struct RuleCase {
    ErrorKind kind;
    const char* message;
    // Id of the rule that must have decided. It is needed beside the text because different rules
    // can give the same box: the network-request message ends in `text:21` for a dataset error and
    // in `other:3` for an other error, with the same wording.
    const char* rule;
    const char* text; // expected text (whole), or its beginning when `prefixOnly`
    // True when only the start of the text is compared. The rows that use it share their rule with
    // another row that spells out the whole text, so the tail is still checked once.
    bool prefixOnly;
    const char* caption;
    MsgIcon icon;
    // Depends on the kind as well as on the message: "unable to complete network request" expects
    // `WithParameters` from a dataset or other error, but `Plain` from a connection error.
    ErrorResponse::Reconnect reconnect;
};

// Short names keep a row readable. `Conversion` is written out in its single row, and
// `MemoryAccess` has no row because its answer also depends on the last argument of `decide`.
constexpr auto D = ErrorKind::Dataset;
constexpr auto C = ErrorKind::Connection;
constexpr auto O = ErrorKind::Other;
constexpr auto Info = MsgIcon::Information;
constexpr auto None = ErrorResponse::Reconnect::None;
// Compared after `QString::fromUtf8`, so the accented captions and texts match only while this
// source is stored and compiled as UTF-8.
const char* const A = "Atenção";
// Caption of the boxes that report a missing table or field, or a field whose type changed; the
// other rows expect `A`.
const char* const E = "ERRO DE ESTRUTURA";

// Near-identical messages pin down where one rule ends and the next begins. "Key violation" alone
// gives `text:3`, while "Key violation. Record exists" must get past it to `text:18`. In the range
// rule, "5 ... 'PercPerda' ... 0 to 100" becomes <5%>, <Percentual da Perda>, <0> and <100%>: the
// value and the upper bound get a percent sign, the lower bound does not. When a message names
// both an unknown table and an unknown column, the table rule `other:1` wins. A text no dataset
// rule knows falls through to `text:22` and is shown unchanged.
const RuleCase kCases[] = {
    // Text rules of dataset errors, 1 to 22.
    {D, "CdsArq1: Field 'CONTA' not found", "text:1",
     "O Campo \"CONTA\" não foi encontrado na tabela CdsArq1!! \r"
     "Atualize a estrutura dos arquivos!!!\r"
     "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
     "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
     "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.",
     false, E, Info, None},
    {D, "Field 'X' NOT FOUND", "text:1", "O Campo \"X\" não foi encontrado na tabela !! \r", true, E, Info, None},
    {D, "CdsCompara: Field 'VALOR' is not of the expected type", "text:2",
     "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
     "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!"
     "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site.",
     false, E, Info, None},
    {D, "Key violation", "text:3", "Não foi possível inserir este Registro. Violação de Chave!!", false, A,
     MsgIcon::Warning, None},
    {D, "Master has detail records. Cannot delete or modify.", "text:4",
     "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente "
     "novamente...",
     false, A, Info, None},
    {D, "'31/02/2024' is not a valid date", "text:5", "Data inválida, favor redigitá-la.", false, A, Info, None},
    {D, "Field 'VALOR' must have a value", "text:6", "O Campo 'VALOR' deve ser preenchido!!", false, A, Info, None},
    {D, "must have a value", "text:6", "O Campo  deve ser preenchido!!", false, A, Info, None},
    {D, "Record locked by another user", "text:7",
     "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde.",
     false, A, Info, None},
    {D, "Record/Key deleted", "text:8", "Este registro foi excluído por outro usuário!!", false, A, Info, None},
    {D, "Field value required. Field: NOME", "text:9", "O Campo NOME deve ser preenchido!!", false, A, Info, None},
    {D, "Field value required", "text:9", "O Campo value required deve ser preenchido!!", false, A, Info, None},
    {D, "Cannot perform this operation on a closed dataset", "text:10",
     "Um Arquivo utilizado por esta janela não está Aberto!!", false, A, Info, None},
    {D, "There is no default printer currently selected", "text:11",
     "ATENÇÃO! Não existe impressora instala ou definida como padrão.", false, A, Info, None},
    {D, "Table does not exist. File: CADCLI.DB", "text:12", "O Arquivo não existe. -> CADCLI.DB", false, A, Info, None},
    {D, "Dataset not in edit or insert mode", "text:13", "O Arquivo não está em modo edição ou inserção!!", false, A,
     Info, None},
    {D, "Cannot focus a disabled or invisible window", "text:14",
     "Não é possível focar uma janela invisível ou inexistente!!", false, A, Info, None},
    {D, "Cannot perform this operation on an empty dataset", "text:15", "Operação inválida em uma tabela vazia!!",
     false, A, Info, None},
    {D, "Circular datalinks are not allowed", "text:16", "Ocorreu um Circular Datalink!!", false, A, Info, None},
    {D, "'1,2,3' is not a valid floating point value", "text:17", "Número inválido favor redigitá-lo!", false, A, Info,
     None},
    {D, "Key violation. Record exists", "text:18",
     "Violação de chave primária! Código já existe! Verifique! \rKey violation. Record exists", false, A, Info, None},
    {D, "Invalid input value.  Use escape key to abandon changes", "text:19",
     "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior", false, A,
     Info, None},
    {D, "5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100", "text:20",
     "O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <0>  e  "
     "<100%>",
     false, A, Info, None},
    {D, "150 is not a valid value for field 'PercConsumo'. The allowed range is 1 to 99", "text:20",
     "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <1>  e  "
     "<99%>",
     false, A, Info, None},
    // The name is compared as cut out of the message, before it is trimmed:
    // blanks around it keep it from being renamed; it is trimmed when shown.
    {D, "5 is not a valid value for field ' PercPerda'. The allowed range is 0 to 100", "text:20",
     "O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <PercPerda>  deve estar entre  <0>  e  <100%>", false,
     A, Info, None},
    {D, "5 is not a valid value for field 'PercConsumo\t'. The allowed range is 0 to 100", "text:20",
     "O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <PercConsumo>  deve estar entre  <0>  e  <100%>",
     false, A, Info, None},
    {D, "7 is not a valid value for field 'Outro'. The allowed range is 10 to 20", "text:20",
     "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Outro>  deve estar entre  <10>  e  <20%>", false, A,
     Info, None},
    {D, "Unable to complete network request to host \"srv\".", "text:21",
     "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\".", false, A, Info,
     ErrorResponse::Reconnect::WithParameters},
    {D, "Qualquer outra coisa", "text:22", "Qualquer outra coisa", false, A, Info, None},

    // Connection-layer errors: the vendor-library box, or the same text rules
    // with a reconnect that shows no parameter list.
    {C, "Cannot load vendor library fbclient.dll: wrong ARCHITECTURE", "vendor",
     "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão e 32 bits (x86).\r\r"
     "Cannot load vendor library fbclient.dll: wrong ARCHITECTURE",
     false, A, MsgIcon::Error, None},
    {C, "Cannot load vendor library fbclient.dll", "text:22", "Cannot load vendor library fbclient.dll", false, A, Info,
     None},
    {C, "unable to complete network request", "text:21",
     "FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request", false, A, Info,
     ErrorResponse::Reconnect::Plain},
    {C, "Key violation", "text:3", "Não foi possível inserir este Registro. Violação de Chave!!", false, A,
     MsgIcon::Warning, None},

    // Other errors.
    {O, "Table unknown CONPLA_TCE\nAt line 1", "other:1",
     "A Tabela \"CONPLA_TCE\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
     "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
     "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo atualizador "
     "automático ou pela internet no site. ",
     false, E, Info, None},
    {O, "Table unknown CONPLA\nColumn unknown X", "other:1", "A Tabela \"CONPLA\" não foi encontrada", true, E, Info,
     None},
    {O, "SQL error\nColumn unknown\nTITCO\nAt line 1", "other:2",
     "O Campo \"TITCO\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
     "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
     "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo "
     "\"atualizador automático via internet\" ou pelo site.",
     false, E, Info, None},
    {O, "Column unknown TITCO\nAt line 1", "other:2", "O Campo \"TITCO\" não foi encontrado na tabela !! \r", true, E,
     Info, None},
    {O, "Unable to complete network request", "other:3",
     "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request", false, A, Info,
     ErrorResponse::Reconnect::WithParameters},
    {O, "Arquivo não encontrado", "other:4", "O seguinte erro ocorreu...\rErro:Arquivo não encontrado", false, A, Info,
     None},
    {O, "", "other:4", "O seguinte erro ocorreu...\rErro:", false, A, Info, None},

    // Conversion errors.
    {ErrorKind::Conversion, "'abc' is not a valid integer value", "conversion",
     "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
     "Ocorreu:'abc' is not a valid integer value",
     false, A, Info, None},
};

} // namespace

// Each row is decided by a separate call, so a row can be added or moved without touching the
// others. A new row needs the complete expected answer, because every field is compared.
TEST(ErrorMessageRules, EveryRuleGivesItsBox)
{
    for (const RuleCase& c : kCases) {
        const QString message = QString::fromUtf8(c.message);
        // All rows fail on the same source lines, so the message is attached to each failure to
        // tell which row it was.
        SCOPED_TRACE(c.message);
        const ErrorResponse r = ErrorMessageRules::decide(c.kind, message, false);
        EXPECT_EQ(r.rule, QString::fromUtf8(c.rule));
        // Fatal on purpose of the next line: `front()` on an empty list is undefined. A failure
        // here leaves the whole test, so the rows after it are not run.
        ASSERT_EQ(r.boxes.size(), 1u);
        const auto& box = r.boxes.front();
        const QString expected = QString::fromUtf8(c.text);
        // An empty prefix would match any text, so a prefix row has to reach at least past the
        // name cut out of the message, as in `O Campo "X" não foi encontrado`.
        if (c.prefixOnly)
            EXPECT_TRUE(box.text.startsWith(expected)) << box.text.toStdString();
        else
            EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(box.icon, c.icon);
        // The same for every row, which is why the table has no column for it.
        EXPECT_EQ(box.buttons, vx::MsgButtons::Ok);
        EXPECT_EQ(r.reconnect, c.reconnect);
    }
}

// "Silent" means an empty box list, not a missing answer: a rule id is still returned. Other
// errors differ here, since the table expects a box from `other:4` even for an empty message.
TEST(ErrorMessageRules, SilentCases)
{
    // An empty message of the text-rule kinds shows nothing.
    for (ErrorKind kind : {ErrorKind::Dataset, ErrorKind::Connection}) {
        // A default `QString()` is null as well as empty, whereas the empty row of the table
        // passes an empty string that is not null.
        const ErrorResponse r = ErrorMessageRules::decide(kind, QString(), false);
        EXPECT_EQ(r.rule, QStringLiteral("text:22"));
        EXPECT_TRUE(r.boxes.empty());
    }
    // A memory-access error is shown only to someone with a debugger attached.
    EXPECT_TRUE(ErrorMessageRules::decide(ErrorKind::MemoryAccess, QStringLiteral("x"), false).boxes.empty());
    // Same kind as the call above, with the last argument now true: that flag alone turns the
    // empty list into one box.
    const ErrorResponse shown = ErrorMessageRules::decide(ErrorKind::MemoryAccess, QStringLiteral("at 0x0"), true);
    ASSERT_EQ(shown.boxes.size(), 1u);
    // The original message closes the text after a blank line, so "at 0x0" must appear at the very
    // end.
    EXPECT_EQ(shown.boxes[0].text,
              QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                             "módulo que você está operando\r e contate seu representante...\r\rat 0x0"));
}

// No particular text is expected here. The test passes when every call returns without crashing or
// throwing, names a rule, and gives a caption to whatever boxes it builds.
TEST(ErrorMessageRules, ShortAndOddMessagesNeverBreak)
{
    // Every kind over messages that end right inside or right after the
    // fragments the rules look for, so each cut falls at an edge.
    const char* const odd[] = {
        "",
        "F",
        "Field",
        "Field'",
        "Field ' not found",
        "'Field' not found",
        "Field not found",
        "x: Field 'ab",
        "is not a valid value for field",
        "1 is not a valid value for field 'X'",
        "is not a valid value for field The allowed range is",
        "The allowed range is 1 to",
        "x is not a valid value for field 'Y'. The allowed range is ",
        "must have a value",
        "Field:",
        "Field value required Field:",
        "Table does not exist",
        "Table does not exist File:",
        "TABLE UNKNOWN",
        "table unknown\n",
        "COLUMN UNKNOWN",
        "column unknown\n\n",
        "unable to complete",
        "Field 'Ção' não NOT FOUND",
        "ação ÇÃO ß ﬁ \xF0\x9F\x98\x80 not found Field",
        "\xF0\x9F\x98\x80 is not a valid value for field '\xF0\x9F\x98\x80'. The allowed range is \xC3\xA9 to \xC3\xA9",
        "\r\n\t\0",
        "cannot load vendor library",
        "Cannot load vendor library architecture",
    };
    // The kinds are listed by hand; a new `ErrorKind` is covered only once it is added here.
    for (ErrorKind kind : {ErrorKind::Connection, ErrorKind::Dataset, ErrorKind::Conversion, ErrorKind::MemoryAccess,
                           ErrorKind::Other}) {
        for (const char* m : odd) {
            // `cut` counts bytes and includes both ends, so "Field" is tried as "", "F", "Fi",
            // "Fie", "Fiel" and "Field".
            for (int cut = 0; cut <= int(strlen(m)); ++cut) {
                // A cut can fall inside a multi-byte character, for example after two of the four
                // bytes `\xF0\x9F\x98\x80`. `fromUtf8` then puts replacement characters in place
                // of the broken sequence, so the rules also meet those.
                const QString message = QString::fromUtf8(m, cut);
                // True lets the memory-access kind build its box too; with false its list would be
                // empty and its caption would go unchecked.
                const ErrorResponse r = ErrorMessageRules::decide(kind, message, true);
                EXPECT_FALSE(r.rule.isEmpty());
                // The list may be empty, as for an empty dataset message, and then there is
                // nothing to check.
                for (const auto& box : r.boxes)
                    EXPECT_FALSE(box.caption.isEmpty());
            }
        }
    }
}
