/*
 * Checks which Portuguese sentence goes before the parser's or schema checker's English detail for
 * a given libxml2 error code. One table of codes drives both functions: the sentence alone, then
 * the sentence joined to a detail. The last check covers a detail that is empty.
 */
#include "xml/XmlIssueLead.h"
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

using namespace vx;

TEST(XmlIssueLead, APortugueseSentenceLeadsTheDetail)
{
    // Codes with a known kind of cause get a sentence of their own; XML_SCHEMAV_CVC_IDC gets one
    // that only names the schema, and XML_IO_UNKNOWN one that names neither schema nor form.
    const struct {
        int code;
        const char* lead;
    } cases[] = {
        {XML_SCHEMAV_CVC_ENUMERATION_VALID, "Valor fora da lista de valores aceitos pelo esquema XSD do AUDESP."},
        {XML_SCHEMAV_CVC_PATTERN_VALID, "Valor fora do formato exigido pelo esquema XSD do AUDESP."},
        {XML_SCHEMAV_CVC_MAXLENGTH_VALID, "Texto de tamanho não aceito pelo esquema XSD do AUDESP."},
        {XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID,
         "Número fora dos limites ou das casas aceitos pelo esquema XSD do AUDESP."},
        {XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, "Valor não aceito pelo esquema XSD do AUDESP para este campo."},
        {XML_SCHEMAV_ELEMENT_CONTENT, "Elemento fora de ordem, faltando ou não previsto no esquema XSD do AUDESP."},
        {XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2, "Atributo não previsto ou faltando, segundo o esquema XSD do AUDESP."},
        {XML_SCHEMAV_CVC_IDC, "O arquivo não segue o esquema XSD do AUDESP."},
        {XML_ERR_TAG_NAME_MISMATCH, "O arquivo XML está mal formado."},
        {XML_ERR_DOCUMENT_EMPTY, "O arquivo não é um XML."},
        {XML_IO_UNKNOWN, "O arquivo não passou na validação."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlIssueLead::of(c.code), c.lead) << c.code;
        // A single carriage return parts sentence and detail.
        EXPECT_EQ(XmlIssueLead::withDetail(c.code, "Element 'X': detail."),
                  std::string(c.lead) + "\rElement 'X': detail.");
    }
    // With no detail the separator is dropped too, so the message does not end in a stray carriage
    // return.
    EXPECT_EQ(XmlIssueLead::withDetail(XML_SCHEMAV_CVC_IDC, ""), "O arquivo não segue o esquema XSD do AUDESP.");
}
