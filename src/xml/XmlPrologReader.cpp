/*
 * Runs a file through a push parser just far enough to describe its root element. The SAX
 * callbacks record what they meet in one State, and the first start tag stops the parser. read()
 * then turns that State into the result or into one of several exceptions, depending on whether a
 * root was seen, an error came first, or the input ended with neither.
 */
#include "xml/XmlPrologReader.h"
#include "core/Errors.h"
#include "core/OutOfMemory.h"
#include "xml/SafeEntityLoader.h"
#include "xml/XmlFileErrors.h"
#include "xml/XmlInputFile.h"
#include "xml/XmlPushParser.h"
#include <cstring>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace vx {

namespace {

const char* const kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Shared by the callbacks and read(). parser stays null until the push parser's constructor has
// returned, so callbacks must check it before following it.
struct State {
    xmlParserCtxtPtr parser = nullptr;
    XmlProlog prolog;
    bool rootSeen = false;
    bool failed = false;
    bool outOfMemory = false;
    int code = 0;
    std::string reason;
    long line = 0;
    long column = 0;
    std::string encoding;
};

std::string text(const xmlChar* s)
{
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

void onInternalSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar* systemId)
{
    auto* s = static_cast<State*>(ctx);
    // A DOCTYPE with no system identifier leaves the flag false, which sets it apart from one
    // whose identifier is empty.
    if (systemId) {
        s->prolog.hasDoctypeSystemId = true;
        s->prolog.doctypeSystemId = text(systemId);
    }
}

void onStartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes)
{
    auto* s = static_cast<State*>(ctx);
    s->prolog.rootName = prefix ? text(prefix) + ":" + text(localName) : text(localName);
    s->prolog.rootNamespace = text(uri);
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i; // local name, prefix, URI, value start, value end
        // Matched by namespace URI, so the prefix the file chose for it does not matter. An
        // attribute without a prefix has a null URI and is skipped.
        if (!a[2] || std::strcmp(reinterpret_cast<const char*>(a[2]), kSchemaInstanceNamespace) != 0)
            continue;
        const std::string name = text(a[0]);
        // The value is not null-terminated: its length is the distance between the two pointers.
        std::string value(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
        if (name == "schemaLocation") {
            s->prolog.hasSchemaLocation = true;
            s->prolog.schemaLocation = std::move(value);
        } else if (name == "noNamespaceSchemaLocation") {
            s->prolog.hasNoNamespaceSchemaLocation = true;
            s->prolog.noNamespaceSchemaLocation = std::move(value);
        }
    }
    // Set before the parser is stopped, so that onError() ignores anything reported from here on.
    s->rootSeen = true;
    if (s->parser) {
        const xmlChar* enc =
            s->parser->encoding ? s->parser->encoding : (s->parser->input ? s->parser->input->encoding : nullptr);
        s->encoding = text(enc);
    }
    xmlStopParser(s->parser);
}

void onError(void* ctx, xmlErrorPtr error)
{
    auto* s = static_cast<State*>(ctx);
    // Only the first real error counts: warnings, later errors, and the report caused by stopping
    // the parser are dropped.
    if (!error || error->level < XML_ERR_ERROR || s->failed || s->rootSeen || error->code == XML_ERR_USER_STOP)
        return;
    s->failed = true;
    s->outOfMemory = XmlFileErrors::outOfMemory(error);
    s->code = error->code;
    s->reason = XmlFileErrors::trimmedReason(error->message);
    s->line = error->line;
    s->column = error->int2;
    if (s->parser) {
        const xmlChar* enc =
            s->parser->encoding ? s->parser->encoding : (s->parser->input ? s->parser->input->encoding : nullptr);
        s->encoding = text(enc);
    }
}

} // namespace

XmlProlog XmlPrologReader::read(const std::string& path)
{
    SafeEntityLoader::install();
    XmlInputFile input(path, 1 << 14);

    State state;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.internalSubset = onInternalSubset;
    sax.startElementNs = onStartElement;
    sax.serror = onError;

    SafeEntityLoader::Scope guard(SafeEntityLoader::Mode::RefuseAll);
    {
        XmlPushParser parser(&sax, &state, input, path);
        state.parser = parser.get();
        // Feeding ends at the root's start tag, at an error, when the parser has reached its end
        // state, or after the empty final piece.
        while (!state.rootSeen && !state.failed && parser.get()->instate != XML_PARSER_EOF && parser.feed(input)) {}
        state.parser = nullptr;
    }

    if (state.rootSeen)
        return state.prolog;
    // Neither a root nor an error was reported, so there is no parser reason to quote.
    if (!state.failed)
        throw AppError("Arquivo XML sem elemento raiz: " + path);
    // Tested before the syntax messages, because running out of memory says nothing about the
    // file's content.
    if (state.outOfMemory)
        throw OutOfMemory("carregar o arquivo XML");
    if (XmlFileErrors::notXml(state.code, path))
        throw AppError(XmlFileErrors::notXmlMessage(path));
    throw AppError(XmlFileErrors::notWellFormed(path, state.encoding, state.reason, state.line, state.column));
}

} // namespace vx
