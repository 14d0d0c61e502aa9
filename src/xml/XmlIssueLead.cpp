/*
 * Turns a libxml2 error code into a Portuguese sentence. of() looks for the exact code first, then
 * tries ranges of codes, and ends with a general sentence, so no code is left without text.
 * withDetail() adds the given detail below that sentence.
 */
#include "xml/XmlIssueLead.h"
#include <libxml/xmlerror.h>

namespace vx {

std::string XmlIssueLead::of(int code)
{
    // These codes also fall in the schema range tested below, so the switch must come first for
    // their closer wording to be used.
    switch (code) {
    case XML_SCHEMAV_CVC_ENUMERATION_VALID: return "Valor fora da lista de valores aceitos pelo esquema XSD do AUDESP.";
    case XML_SCHEMAV_CVC_PATTERN_VALID: return "Valor fora do formato exigido pelo esquema XSD do AUDESP.";
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID: return "Texto de tamanho não aceito pelo esquema XSD do AUDESP.";
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID:
        return "Número fora dos limites ou das casas aceitos pelo esquema XSD do AUDESP.";
    // Codes that say a value failed without naming the broken limit, hence a vaguer sentence than
    // those above.
    case XML_SCHEMAV_VALUE:
    case XML_SCHEMAV_FACET:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3:
    case XML_SCHEMAV_CVC_FACET_VALID: return "Valor não aceito pelo esquema XSD do AUDESP para este campo.";
    case XML_SCHEMAV_ELEMENT_CONTENT:
    case XML_SCHEMAV_UNDECLAREDELEM:
    case XML_SCHEMAV_WRONGELEM:
    case XML_SCHEMAV_EXTRACONTENT:
    case XML_SCHEMAV_INVALIDELEM:
    case XML_SCHEMAV_CVC_ELT_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4:
        return "Elemento fora de ordem, faltando ou não previsto no esquema XSD do AUDESP.";
    case XML_SCHEMAV_INVALIDATTR:
    case XML_SCHEMAV_ATTRUNKNOWN:
    case XML_SCHEMAV_ATTRINVALID:
    case XML_SCHEMAV_CVC_ATTRIBUTE_1:
    case XML_SCHEMAV_CVC_ATTRIBUTE_2:
    case XML_SCHEMAV_CVC_ATTRIBUTE_3:
    case XML_SCHEMAV_CVC_ATTRIBUTE_4:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4: return "Atributo não previsto ou faltando, segundo o esquema XSD do AUDESP.";
    default: break;
    }
    // Catches the schema codes without a case of their own, such as XML_SCHEMAV_NOROOT. It relies
    // on libxml2 numbering its validation codes in one run between these two.
    if (code >= XML_SCHEMAV_NOROOT && code <= XML_SCHEMAV_MISC)
        return "O arquivo não segue o esquema XSD do AUDESP.";
    // Must stand before the next test, which this code would also pass, and the empty file would
    // then be called malformed.
    if (code == XML_ERR_DOCUMENT_EMPTY)
        return "O arquivo não é um XML.";
    // The parser's own codes lie below the first DTD code: a mismatched end tag, 76, lands here.
    // Zero and negative codes do not.
    if (code > 0 && code < XML_DTD_ATTRIBUTE_DEFAULT)
        return "O arquivo XML está mal formado.";
    // Reached by zero, negative codes and those of other libxml2 areas, such as input and output
    // errors.
    return "O arquivo não passou na validação.";
}

std::string XmlIssueLead::withDetail(int code, const std::string& detail)
{
    // Without a detail the sentence stands alone, with no line break left hanging.
    return detail.empty() ? of(code) : of(code) + "\r" + detail;
}

} // namespace vx
