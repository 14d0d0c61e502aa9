/*
 * Feeds one file to libxml2's push parser in pieces and gathers the faults found on the way. The
 * parser and the schema validator both report to the same Collector, so the issues keep the order
 * in which they arose. validate() feeds until the input ends, the Collector is full, the stop flag
 * is set or the parser gives up. An empty list is then held against the parser's and the
 * validator's own verdicts before the file counts as valid. When there are issues, a separate pass
 * over the file fetches the text of their lines.
 */
#include "xml/ValidatingReader.h"
#include "core/Errors.h"
#include "core/OutOfMemory.h"
#include "xml/LibxmlErrorScope.h"
#include "xml/SafeEntityLoader.h"
#include "xml/SchemaCollection.h"
#include "xml/SourceLineReader.h"
#include "xml/XmlFileErrors.h"
#include "xml/XmlInputFile.h"
#include "xml/XmlPushParser.h"
#include "xml/XmlStreamWalk.h"
#include <memory>
#include <vector>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

namespace vx {

namespace {

// `parser` is borrowed and only set while the file is being checked. `full` ends both the
// recording of issues and the feeding of the file; it is set by the hundredth issue or by a lack
// of memory, and `outOfMemory` tells the two apart.
struct Collector {
    xmlParserCtxtPtr parser = nullptr;
    XmlValidationResult result;
    bool full = false;
    bool outOfMemory = false;

    static void onError(void* self, xmlErrorPtr error)
    {
        auto* c = static_cast<Collector*>(self);
        // Warnings never become issues. Errors that still arrive once the list is full are
        // dropped, which keeps it at maxIssues entries.
        if (!error || error->level < XML_ERR_ERROR || c->full)
            return;
        if (XmlFileErrors::outOfMemory(error)) {
            c->outOfMemory = true;
            c->full = true; // a file the check could not finish is neither valid nor invalid
            return;
        }
        XmlValidationIssue issue;
        // In libxml2 a code of 0 means no error, so an error that carries it gets 1 instead.
        issue.code = error->code != 0 ? error->code : 1;
        issue.line = error->line;
        issue.column = error->int2;
        if (issue.column <= 0 && c->parser && c->parser->input) {
            // The validator does not always say where: take the parser's position.
            issue.column = c->parser->input->col;
            // A line given by the error itself is kept; only the missing column then comes from
            // the parser.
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

ValidatingReader::ValidatingReader(const SchemaCollection* schemas)
    : schemas_(schemas)
{}

XmlValidationResult ValidatingReader::validate(const std::string& path,
                                               const std::function<void(long long, long long)>& progress)
{
    SafeEntityLoader::install();
    XmlInputFile input(path);
    const long long size = input.size();

    Collector collector;
    SafeEntityLoader::Scope guard(SafeEntityLoader::Mode::RefuseAll);
    LibxmlErrorScope handler(&collector, &Collector::onError, "validar o arquivo XML");

    // A SAX handler with no callbacks of its own: the validator plugged in below
    // sees every event, and no document tree is built. When the file is read
    // as it is checked, the reading's walk follows the same parse.
    xmlSAXHandler sax{};
    // xmlSchemaSAXPlug refuses a handler that lacks this SAX2 mark.
    sax.initialized = XML_SAX2_MAGIC;
    const std::function<void(long long, long long)> noProgress;
    std::unique_ptr<XmlStreamWalk> walk;
    readingFailure_ = nullptr;
    if (visitor_) {
        walk = std::make_unique<XmlStreamWalk>(path, *visitor_, noProgress);
        walk->follow(sax);
    }

    // The parser is built from `sax`, so the walk has to put its callbacks there first. The walk
    // needs the parser in its turn, and gets it once it exists.
    XmlPushParser parser(&sax, walk.get(), input, path);
    collector.parser = parser.get();
    if (walk)
        walk->setParser(parser.get());

    // Declared after the parser, so it is destroyed before it, also when something below throws.
    // Unplugging restores the parser's handlers and still uses the validation context, so the
    // context is freed second.
    struct Validation {
        xmlSchemaValidCtxtPtr vctxt = nullptr;
        xmlSchemaSAXPlugPtr plug = nullptr;
        ~Validation()
        {
            if (plug)
                xmlSchemaSAXUnplug(plug);
            if (vctxt)
                xmlSchemaFreeValidCtxt(vctxt);
        }
    } validation;
    if (schemas_ && schemas_->schema()) {
        validation.vctxt = xmlSchemaNewValidCtxt(schemas_->schema());
        if (validation.vctxt) {
            xmlSchemaSetValidStructuredErrors(validation.vctxt, &Collector::onError, &collector);
            validation.plug = xmlSchemaSAXPlug(validation.vctxt, &parser.get()->sax, &parser.get()->userData);
        }
        // Without a context `plug` stays null too, so this one test covers both failures. Going on
        // would only check that the file is well-formed.
        if (!validation.plug)
            throw AppError("Não foi possível preparar a validação do arquivo XML: " + path);
    }

    unsigned chunks = 0;
    auto stopped = [this] { return stop_ && stop_->load(std::memory_order_relaxed); };
    // Stays false when the loop ends by its own condition. The tests after the loop use it to tell
    // a file read to its end from one left halfway.
    bool fedWhole = false;
    while (!collector.full && !stopped() && parser.get()->instate != XML_PARSER_EOF) {
        if (!parser.feed(input)) {
            fedWhole = true;
            break;
        }
        // Progress is told at pieces 16, 32, 48 and so on.
        if (progress && (++chunks & 15) == 0)
            progress(input.consumed(), size);
    }
    if (walk)
        readingFailure_ = walk->failure();
    const std::string encoding = parser.encoding();
    if (collector.outOfMemory)
        throw OutOfMemory("validar o arquivo XML");
    // A stop that comes after the last piece, or after the list filled up, does not discard the
    // result.
    if (!collector.full && !fedWhole && stopped())
        throw AppError("A validação do arquivo XML foi interrompida antes do fim: " + path);
    // A file is valid only when the check ran to its end and neither the
    // parser nor the validator holds a fault: one that reached neither
    // handler (they are the thread's) still makes the file invalid.
    if (collector.result.issues.empty()) {
        const char* unfinished = nullptr;
        if (!fedWhole)
            unfinished = "a verificação parou antes do fim do arquivo";
        else if (!parser.get()->wellFormed)
            unfinished = "o analisador de XML encontrou um erro que não foi informado";
        else if (validation.vctxt && xmlSchemaIsValid(validation.vctxt) != 1)
            unfinished = "o validador encontrou um erro que não foi informado";
        if (unfinished) {
            XmlValidationIssue issue;
            issue.code = XML_ERR_INTERNAL_ERROR;
            issue.line = parser.get()->input ? parser.get()->input->line : 0;
            issue.column = parser.get()->input ? parser.get()->input->col : 0;
            issue.reason = unfinished;
            collector.result.issues.push_back(std::move(issue));
        }
    }
    collector.parser = nullptr;
    if (progress)
        progress(size, size);

    XmlValidationResult result = std::move(collector.result);
    if (!result.issues.empty()) {
        std::vector<SourceLineReader::Request> requests;
        for (const auto& i : result.issues)
            requests.push_back({i.line, i.column});
        // Request i was made from issue i, so the texts are put back by position.
        auto lines = SourceLineReader::read(path, encoding, requests);
        for (size_t i = 0; i < lines.size(); ++i)
            result.issues[i].srcText = std::move(lines[i]);
    }
    return result;
}

} // namespace vx
