/*
 * Holds the column names that three client tables must provide and checks a query's real columns
 * against such a list. A caller passes one of the lists together with the field definitions it has
 * just read; require returns silently when every name is found and throws otherwise. The lists are
 * built on first use and handed out by reference, so callers share them without copying.
 */
#include "data/PersistentFields.h"
#include "core/Errors.h"
#include <QString>

namespace vx {

const std::vector<std::string>& PersistentFields::cliente()
{
    static const std::vector<std::string> fields = {
        "CGC",
        "CLNT1",
        "CLNT2",
        "CLNT3",
        "CID",
        "ENDERE",
        "MEXER",
        "CADAUT",
        "EMPREQ",
        "PRE",
        "PREN",
        "DFI",
        "DFIN",
        "TES",
        "TESN",
        "CON",
        "CONN",
        "ODE",
        "ODEN",
        "ALM",
        "ALMN",
        "SEC",
        "SECN",
        "PES",
        "PESN",
        "LAN",
        "LANN",
        "TIMB",
        "VIEM",
        "TIPIMP",
        "TAFO",
        "MFIO",
        "MVM",
        "SEN",
        "DTMOE",
        "CORZER",
        "NOVVEL",
        "AUTORIZN",
        "AUTORIZC",
        "CONTABN",
        "CONTABC",
        "DEPEDU",
        "VALIDO",
        "PRINTEMP",
        "RECMAT",
        "FORNEC",
        "PROC",
        "ALTANTER",
        "EST",
        "ESTADO",
        "CHAVE",
        "ALMOXARIFE",
        "ORCAMENTO",
        "EMPPADRAO",
        "SUBPADRAO",
        "SEN0",
        "ALMOLIC",
        "ALMOEMP",
        "SEN2",
        "RESTO",
        "RODAPE",
        "ULTEMPGERLICIT",
        "CPFPRE",
        "CPFCON",
        "BLOQUEIO",
        "ANULAREPNUM",
        "RESERVA",
        "CONTROLE_RESERVA",
        "DOTACAO_RESERVA",
        "ALMOLICBLOQ",
        "ALMOFICEMP",
        "ALMODESDOBRO",
        "EMPRESA",
        "BAIXA",
        "ESTOQUE_SETOR",
        "LIQUIDACAO",
        "BLOQUEIOC",
        "BLOQUEIOP",
        "ORDIMP",
        "ORDCRE",
        "ATU_CHAVE",
        "ALMOFICLIC",
        "ALMODESDOBROLIC",
        "BLOQUEIO_CONDIA",
        "DIGITO_EMP",
        "TRAVA",
        "PRITEMEMP",
        "DESDOBRO_EMPENHO",
    };
    return fields;
}

const std::vector<std::string>& PersistentFields::logo()
{
    static const std::vector<std::string> fields = {"LOGO", "MOSTRA"};
    return fields;
}

const std::vector<std::string>& PersistentFields::conpla()
{
    static const std::vector<std::string> fields = {
        "BALCO", "TITCO", "D_C", "CREDIT", "DEBIT", "SALDO", "TIPO", "GRUPO", "ESPECIFIC", "FUNCAO",  "N1",
        "N2",    "N3",    "N4",  "N5",     "N6",    "N7",    "N8",   "N9",    "N10",       "USUARIO",
    };
    return fields;
}

void PersistentFields::require(const std::string& table, const std::vector<std::string>& listed,
                               const std::vector<FbFieldDef>& columns)
{
    // The order of the list decides which gap is reported: if CGC and CID are both absent, the
    // error names CGC, because it comes first. Columns that are not listed are ignored, so a table
    // may have extra ones, in whatever order.
    for (const std::string& name : listed) {
        const QString wanted = QString::fromStdString(name);
        bool present = false;
        for (const FbFieldDef& column : columns) {
            // Ignoring case lets a column "cgc" satisfy "CGC".
            if (QString::fromStdString(column.name).compare(wanted, Qt::CaseInsensitive) == 0) {
                present = true;
                break;
            }
        }
        // With no columns at all, the first listed name fails; an empty list passes. The table
        // argument serves just as the label in the message.
        if (!present)
            throw DatasetError(table + ": Field '" + name + "' not found");
    }
}

} // namespace vx
