#include "xml/ValidatingReader.h"
#include "core/Errors.h"
#include "xml/LibxmlErrorScope.h"
#include "xml/SafeEntityLoader.h"
#include "xml/SchemaCollection.h"
#include "xml/SourceLineReader.h"
#include "xml/XmlFileErrors.h"
#include "xml/XmlInputFile.h"
#include <vector>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

namespace vx {

namespace {

struct Collector {
    xmlParserCtxtPtr parser = nullptr;
    XmlValidationResult result;
    bool full = false;

    static void onError(void* self, xmlErrorPtr error)
    {
        auto* c = static_cast<Collector*>(self);
        if (!error || error->level < XML_ERR_ERROR || c->full)
            return;
        XmlValidationIssue issue;
        issue.code = error->code != 0 ? error->code : 1;
        issue.line = error->line;
        issue.column = error->int2;
        if (issue.column <= 0 && c->parser && c->parser->input) {
            // The validator does not always say where: take the parser's position.
            issue.column = c->parser->input->col;
            if (issue.line <= 0)
                issue.line = c->parser->input->line;
        }
        issue.reason = XmlFileErrors::trimmedReason(error->message);
        c->result.issues.push_back(std::move(issue));
        if (c->result.issues.size() >= ValidatingReader::maxIssues)
            c->full = true;
    }
};

} // namespace

ValidatingReader::ValidatingReader(const SchemaCollection* schemas) : schemas_(schemas) {}

XmlValidationResult ValidatingReader::validate(const std::string& path,
                                               const std::function<void(long long, long long)>& progress)
{
    SafeEntityLoader::install();
    XmlInputFile input(path);
    const long long size = input.size();

    Collector collector;
    SafeEntityLoader::Scope guard(SafeEntityLoader::Mode::RefuseAll);
    LibxmlErrorScope handler(&collector, &Collector::onError);

    // A SAX handler with no callbacks of its own: the validator plugged in below
    // sees every event, and no document tree is built.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;

    size_t n = input.read(4);
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&sax, nullptr, input.data(), static_cast<int>(n), path.c_str());
    if (!parser)
        throw AppError("Não foi possível preparar a leitura do arquivo XML: " + path);
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    collector.parser = parser;

    xmlSchemaValidCtxtPtr vctxt = nullptr;
    xmlSchemaSAXPlugPtr plug = nullptr;
    if (schemas_ && schemas_->schema()) {
        vctxt = xmlSchemaNewValidCtxt(schemas_->schema());
        if (vctxt) {
            xmlSchemaSetValidStructuredErrors(vctxt, &Collector::onError, &collector);
            plug = xmlSchemaSAXPlug(vctxt, &parser->sax, &parser->userData);
        }
        if (!plug) {
            if (vctxt)
                xmlSchemaFreeValidCtxt(vctxt);
            xmlFreeParserCtxt(parser);
            throw AppError("Não foi possível preparar a validação do arquivo XML: " + path);
        }
    }

    unsigned chunks = 0;
    while (!collector.full && parser->instate != XML_PARSER_EOF) {
        n = input.read();
        if (n == 0) {
            xmlParseChunk(parser, nullptr, 0, 1);
            break;
        }
        xmlParseChunk(parser, input.data(), static_cast<int>(n), 0);
        if (progress && (++chunks & 15) == 0)
            progress(input.consumed(), size);
    }
    std::string encoding = parser->encoding ? reinterpret_cast<const char*>(parser->encoding)
        : parser->input && parser->input->encoding ? reinterpret_cast<const char*>(parser->input->encoding) : "";
    if (plug)
        xmlSchemaSAXUnplug(plug);
    if (vctxt)
        xmlSchemaFreeValidCtxt(vctxt);
    collector.parser = nullptr;
    xmlFreeParserCtxt(parser);
    if (progress)
        progress(size, size);

    XmlValidationResult result = std::move(collector.result);
    if (!result.issues.empty()) {
        std::vector<SourceLineReader::Request> requests;
        for (const auto& i : result.issues)
            requests.push_back({i.line, i.column});
        auto lines = SourceLineReader::read(path, encoding, requests);
        for (size_t i = 0; i < lines.size(); ++i)
            result.issues[i].srcText = std::move(lines[i]);
    }
    return result;
}

} // namespace vx
