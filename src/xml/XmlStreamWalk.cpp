/*
 * Turns libxml2's SAX callbacks into visitor calls: single element events for the streamed part of
 * a document, whole in-memory subtrees where the visitor wants them. The content callbacks pass
 * through guarded() to members that work on two alternative states: pending_, an element waiting
 * for its first content, and current_, the innermost open node of a subtree being built.
 * Containers already reported stay in open_, which gives the next element its parent and depth.
 * Events come from the parser that run() drives or, after follow(), from another reader's parser;
 * stopped_ ends their handling in both cases.
 */
#include "xml/XmlStreamWalk.h"
#include "core/Errors.h"
#include "core/OutOfMemory.h"
#include "xml/SafeEntityLoader.h"
#include "xml/XmlFileErrors.h"
#include "xml/XmlInputFile.h"
#include "xml/XmlPullParser.h"
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <algorithm>
#include <cstdint>

namespace vx {

namespace {

// An empty string counts as blank too.
bool isBlank(const std::string& s)
{
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

const char* chars(const xmlChar* s)
{
    // libxml2 passes null for an absent prefix, URI or instruction data; the empty string lets
    // callers build strings and take lengths without a test of their own.
    return s ? reinterpret_cast<const char*>(s) : "";
}

// Without entity substitution the parser hands an attribute value over with
// every "&" (written as &amp; or &#38; in the file) kept as the reference
// "&#38;", so that a tree builder could tell it from an entity reference.
// The value as the file means it has the plain character.
void assignAttributeValue(std::string& out, const char* begin, const char* end)
{
    static constexpr std::string_view ampersand = "&#38;";
    out.clear();
    const std::string_view value(begin, static_cast<size_t>(end - begin));
    // `from` is the first character not yet copied. For "A&#38;B" the match is at 1, so "A" and
    // "&" are written, `from` becomes 6 and the tail "B" is appended after the loop. Output is not
    // scanned again, so "&#38;#38;" yields the text "&#38;".
    size_t from = 0;
    for (size_t at = value.find(ampersand); at != std::string_view::npos; at = value.find(ampersand, from)) {
        out.append(value, from, at - from);
        out.push_back('&');
        from = at + ampersand.size();
    }
    out.append(value, from, std::string_view::npos);
}

bool isTagBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names of the attributes of the start tag that the parser has just read, in
// the order the file writes them, namespace declarations included. The parser
// reports declarations apart from the other attributes; the tag itself is
// still in its input buffer, and no "<" can occur inside a tag, so the tag
// starts at the last "<" before the parser's position. Empty when the tag
// cannot be found.
std::vector<std::string_view> writtenAttributeOrder(xmlParserCtxtPtr ctxt, std::string_view element)
{
    // The names are views into the parser's input buffer, so they must be used before the callback
    // returns and the parser moves on.
    std::vector<std::string_view> names;
    if (!ctxt || !ctxt->input || !ctxt->input->base || !ctxt->input->cur)
        return names;
    const char* base = reinterpret_cast<const char*>(ctxt->input->base);
    const char* end = reinterpret_cast<const char*>(ctxt->input->cur);
    const char* p = end;
    // Walks back until p stands just after the "<". Reaching the start of the buffer means that no
    // "<" was found there.
    while (p > base && p[-1] != '<')
        --p;
    if (p == base)
        return names;
    const std::string_view tag(p, static_cast<size_t>(end - p));
    if (tag.substr(0, element.size()) != element)
        return names;
    size_t i = element.size();
    while (i < tag.size()) {
        while (i < tag.size() && isTagBlank(tag[i]))
            ++i;
        const size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !isTagBlank(tag[i]) && tag[i] != '/' && tag[i] != '>')
            ++i;
        // An empty name means that the tag's "/" or ">" or its end was reached.
        if (i == nameStart)
            break;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && (isTagBlank(tag[i]) || tag[i] == '='))
            ++i;
        // A value must open with a quote. If it does not, or the quote is not closed, the whole
        // list is given up, since a partial one would give a wrong order.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return {};
        // Searching for the same quote that opened the value skips blanks, "=" and the other kind
        // of quote inside it. In the tag text r id="a b" k="1", the first value closes at 9 and
        // the scan goes on at 10, before k.
        const size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos)
            return {};
        names.push_back(name);
        i = close + 1;
    }
    return names;
}

// Puts the first `count` attributes into the order the file writes them.
void restoreWrittenOrder(std::vector<XmlAttribute>& attributes, size_t count,
                         const std::vector<std::string_view>& written)
{
    // The vector may hold more than `count` entries, left over from an earlier element whose
    // storage is reused, so the work is confined to the first `count`.
    if (written.size() != count)
        return;
    std::vector<XmlAttribute> ordered;
    ordered.reserve(count);
    for (std::string_view name : written) {
        auto it = std::find_if(attributes.begin(), attributes.begin() + static_cast<long>(count),
                               [&](const XmlAttribute& a) { return a.name == name; });
        if (it == attributes.begin() + static_cast<long>(count))
            return; // not the tag the parser reported: keep its order
        // Copied, not moved: the return above may still happen for a later name, and the
        // attributes must then be intact.
        ordered.push_back(*it);
    }
    std::move(ordered.begin(), ordered.end(), attributes.begin());
}
} // namespace

XmlStreamWalk::XmlStreamWalk(const std::string& path, XmlWalkVisitor& visitor,
                             const std::function<void(long long, long long)>& progress)
    : path_(path)
    , visitor_(visitor)
    , progress_(progress)
{}

template <typename F>
void XmlStreamWalk::guarded(void* ctx, F&& f)
{
    auto* self = static_cast<XmlStreamWalk*>(ctx);
    // After a stop, events may still arrive, above all when following, where the other reader's
    // parser keeps running. They are dropped here, so the walk's state stays as it was at the
    // stop.
    if (self->stopped_)
        return;
    try {
        f(*self);
    } catch (...) {
        self->failure_ = std::current_exception();
        self->stop();
    }
}

void XmlStreamWalk::stop()
{
    // The flag alone silences the callbacks; xmlStopParser() additionally ends the parse, which is
    // allowed only for the parser that run() owns.
    stopped_ = true;
    if (parser_ && !following_)
        xmlStopParser(parser_);
}

void XmlStreamWalk::setCallbacks(xmlSAXHandler& sax)
{
    // Without this magic number libxml2 does not use the namespace-aware start and end callbacks
    // set below.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = onStart;
    sax.endElementNs = onEnd;
    sax.characters = onCharacters;
    // Whitespace takes the same path as other text; isBlank() later decides whether the complete
    // text matters.
    sax.ignorableWhitespace = onCharacters;
    sax.cdataBlock = onCData;
    sax.comment = onComment;
    sax.processingInstruction = onProcessingInstruction;
    sax.reference = onReference;
}

void XmlStreamWalk::follow(xmlSAXHandler& sax)
{
    following_ = true;
    // No error callback: libxml2 would call it with the other reader's data.
    setCallbacks(sax);
}

void XmlStreamWalk::run()
{
    SafeEntityLoader::install();
    XmlInputFile input(path_);

    xmlSAXHandler sax{};
    setCallbacks(sax);
    sax.serror = onError;

    SafeEntityLoader::Scope guard(SafeEntityLoader::Mode::RefuseAll);
    std::string encoding;
    {
        XmlPullParser parser(&sax, this, input, path_, [&] {
            if (progress_ && !stopped_ && !parseFailed_)
                progress_(input.consumed(), input.size());
        });
        // Lets stop() and onError() end the parse, and start() look into the input buffer. It is
        // cleared before the parser goes out of scope, and the encoding is copied out for the
        // error message below.
        parser_ = parser.get();
        parser.parse();
        encoding = parser.encoding();
        parser_ = nullptr;
    }

    // The visitor's own exception comes first, then memory, then the file's error. A visitor that
    // merely asked to stop leaves all three unset, and run() returns normally without the final
    // progress call.
    if (failure_)
        std::rethrow_exception(failure_);
    if (outOfMemory_)
        throw OutOfMemory("ler o arquivo XML");
    if (parseFailed_)
        throw AppError(XmlFileErrors::notWellFormed(path_, encoding, reason_, line_, column_));
    if (progress_ && !stopped_)
        progress_(input.size(), input.size());
}

void XmlStreamWalk::onError(void* ctx, xmlErrorPtr error)
{
    auto* self = static_cast<XmlStreamWalk*>(ctx);
    // Keeps the first real error: warnings are below XML_ERR_ERROR, later errors tend to follow
    // from the first, and XML_ERR_USER_STOP is the outcome of xmlStopParser(), not a fault of the
    // file.
    if (!error || error->level < XML_ERR_ERROR || self->parseFailed_ || self->stopped_
        || error->code == XML_ERR_USER_STOP)
        return;
    self->parseFailed_ = true;
    self->outOfMemory_ = XmlFileErrors::outOfMemory(error);
    self->reason_ = XmlFileErrors::trimmedReason(error->message);
    self->line_ = error->line;
    // For parser errors libxml2 puts the column in int2.
    self->column_ = error->int2;
    if (self->parser_)
        xmlStopParser(self->parser_);
}

std::string_view XmlStreamWalk::qualifiedName(const xmlChar* prefix, const xmlChar* localName)
{
    // Names come from the parser's dictionary, so their addresses identify them.
    RecentName& recent = recentNames_[(reinterpret_cast<std::uintptr_t>(localName) >> 4) % kRecentNames];
    // An unused slot has a null localName, so the last test keeps a null name from matching it.
    // Names that share a slot overwrite each other, which costs a lookup in names_ and nothing
    // else.
    if (recent.localName == localName && recent.prefix == prefix && localName)
        return recent.name;
    auto key = std::make_pair(static_cast<const void*>(prefix), static_cast<const void*>(localName));
    auto it = names_.find(key);
    if (it == names_.end()) {
        std::string q = prefix ? std::string(chars(prefix)) + ":" + chars(localName) : std::string(chars(localName));
        it = names_.emplace(key, std::move(q)).first;
    }
    // The views handed out point at strings owned by names_, which stay in place when the map
    // grows; open_, pending_ and subtreeParent_ rely on that for as long as the walk exists.
    recent = {key.first, key.second, it->second};
    return it->second;
}

void XmlStreamWalk::onStart(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                            int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                            const xmlChar** attributes)
{
    guarded(ctx, [&](XmlStreamWalk& w) {
        // Streamed and subtree elements count alike: level 256 passes, level 257 raises. guarded()
        // keeps the exception and stops the walk. The line is 0 when no parser has been named.
        if (++w.nesting_ > maxNesting) {
            const long line = w.parser_ ? xmlSAX2GetLineNumber(w.parser_) : 0;
            throw AppError(XmlFileErrors::nestedTooDeep(w.path_, maxNesting, line));
        }
        w.start(localName, prefix, uri, namespaceCount, namespaces, attributeCount, attributes);
    });
}

void XmlStreamWalk::onEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    guarded(ctx, [](XmlStreamWalk& w) {
        --w.nesting_;
        w.end();
    });
}

void XmlStreamWalk::onCharacters(void* ctx, const xmlChar* ch, int len)
{
    guarded(ctx, [&](XmlStreamWalk& w) { w.characters(reinterpret_cast<const char*>(ch), static_cast<size_t>(len)); });
}

void XmlStreamWalk::onCData(void* ctx, const xmlChar* ch, int len)
{
    // A CDATA section is text written another way: its characters join the
    // text around them, so that <SaldoInicial><![CDATA[10.00]]></SaldoInicial>
    // reads as 10.00, as the schema check reads it.
    guarded(ctx, [&](XmlStreamWalk& w) { w.characters(reinterpret_cast<const char*>(ch), static_cast<size_t>(len)); });
}

void XmlStreamWalk::onComment(void* ctx, const xmlChar* value)
{
    guarded(ctx, [&](XmlStreamWalk& w) {
        const char* v = chars(value);
        w.otherContent(XmlNode::Type::Comment, "", v, std::char_traits<char>::length(v));
    });
}

void XmlStreamWalk::onProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data)
{
    guarded(ctx, [&](XmlStreamWalk& w) {
        // An instruction may have no data at all, in which case the pointer is null and chars()
        // makes it an empty text.
        const char* v = chars(data);
        w.otherContent(XmlNode::Type::ProcessingInstruction, chars(target), v, std::char_traits<char>::length(v));
    });
}

void XmlStreamWalk::onReference(void* ctx, const xmlChar*)
{
    // An entity reference left unexpanded: content that is not text, and whose
    // replacement is never read.
    guarded(ctx, [](XmlStreamWalk& w) {
        // In a subtree the reference leaves no node, but it splits the text: "ab", a reference and
        // "cd" become two text nodes. A pending element is reported as a container, not as a text
        // element.
        if (w.current_)
            w.closeText();
        else if (w.pending_.active)
            w.emitPending(true);
    });
}

const xmlChar* XmlStreamWalk::canonicalPrefix(const xmlChar* prefix, const xmlChar* uri)
{
    static const xmlChar kGenericPrefix[] = "gen";
    static const char kGenericNamespace[] = "http://www.tce.sp.gov.br/audesp/xml/generico";
    // start() calls this first for each element, so the first URI seen is the document element's.
    if (!rootNamespaceSeen_) {
        rootNamespaceSeen_ = true;
        rootNamespace_ = uri ? chars(uri) : "";
    }
    if (!uri)
        return prefix;
    // Comparing addresses suffices to reuse the last answer; a different address only causes the
    // strings to be compared again. The root's namespace is tested before the generic one, so a
    // document whose root is in the generic namespace has its elements unprefixed.
    if (uri != lastNamespace_) {
        const std::string_view u = chars(uri);
        lastNamespace_ = uri;
        lastNaming_ = u == rootNamespace_ ? Naming::Unprefixed
            : u == kGenericNamespace      ? Naming::Generic
                                          : Naming::AsWritten;
    }
    switch (lastNaming_) {
    case Naming::Unprefixed: return nullptr;
    case Naming::Generic: return kGenericPrefix;
    case Naming::AsWritten: break;
    }
    return prefix;
}

void XmlStreamWalk::start(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
                          const xmlChar** namespaces, int attributeCount, const xmlChar** attributes)
{
    // Elements are matched by namespace and local name: a file may bind the
    // AUDESP namespace to a prefix of its own (<b:SaldoInicial>).
    const std::string_view name = qualifiedName(canonicalPrefix(prefix, uri), localName);

    // Namespace declarations come first, then the attributes, in document order.
    auto fill = [&](std::vector<XmlAttribute>& out) {
        // Writes over existing entries to reuse their strings and returns how many are in use; the
        // caller then resizes. With 1 declaration and 2 attributes, a vector of 5 entries is cut
        // to 3.
        size_t count = 0;
        auto next = [&]() -> XmlAttribute& {
            if (count == out.size())
                out.emplace_back();
            return out[count++];
        };
        for (int i = 0; i < namespaceCount; ++i) {
            XmlAttribute& a = next();
            const xmlChar* nsPrefix = namespaces[2 * i];
            a.name.assign(nsPrefix ? "xmlns:" : "xmlns");
            if (nsPrefix)
                a.name.append(chars(nsPrefix));
            a.value.assign(chars(namespaces[2 * i + 1]));
        }
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** at = attributes + 5 * i; // local name, prefix, URI, value start, value end
            XmlAttribute& a = next();
            // Attributes keep the prefix the file wrote; canonicalPrefix() applies to element
            // names.
            a.name.assign(qualifiedName(at[1], at[0]));
            assignAttributeValue(a.value, reinterpret_cast<const char*>(at[3]), reinterpret_cast<const char*>(at[4]));
        }
        // Declarations written between or after attributes keep their place.
        if (namespaceCount > 0 && attributeCount > 0)
            restoreWrittenOrder(out, count, writtenAttributeOrder(parser_, name));
        return count;
    };

    if (current_) {
        // Text read so far must become a node before the child is added, or it would end up after
        // it.
        closeText();
        auto child = pool_.take(XmlNode::Type::Element, current_);
        child->name.assign(name);
        child->attributes.resize(fill(child->attributes));
        XmlNode* raw = child.get();
        current_->children.push_back(std::move(child));
        current_ = raw;
        return;
    }
    // A child proves the pending element to be a container. It is reported now so that the visitor
    // sees the parent first and open_.back() is that parent below. The visitor may stop in that
    // call, hence the test that follows.
    if (pending_.active)
        emitPending(true);
    if (stopped_)
        return;
    const std::string_view parent = open_.empty() ? std::string_view() : open_.back();
    const int depth = static_cast<int>(open_.size());
    if (visitor_.wantsSubtree(name, parent, depth)) {
        subtree_ = pool_.take(XmlNode::Type::Element, nullptr);
        subtree_->name.assign(name);
        subtree_->attributes.resize(fill(subtree_->attributes));
        current_ = subtree_.get();
        textOpen_ = false;
        subtreeParent_ = parent;
        subtreeDepth_ = depth;
        return;
    }
    // The event waits for the first content or the end tag. The name and parent are views into
    // names_, and the text buffer keeps its storage from element to element.
    pending_.active = true;
    pending_.name = name;
    pending_.parent = parent;
    pending_.depth = depth;
    pending_.attributes.resize(fill(pending_.attributes));
    pending_.text.clear();
}

void XmlStreamWalk::emitPending(bool opened)
{
    // `opened` means that a child, comment, instruction or reference was met, so the text gathered
    // before it is not reported and the element goes on open_. Otherwise the end tag came first,
    // and the element is a text element if its text is more than whitespace.
    pending_.active = false;
    XmlElementEvent e;
    e.name = pending_.name;
    e.parentName = pending_.parent;
    e.depth = pending_.depth;
    if (!opened && !pending_.text.empty() && !isBlank(pending_.text)) {
        e.isTextElement = true;
        e.text = pending_.text;
    }
    // Points at storage that the next pending element overwrites, so it holds good for the
    // duration of the call.
    e.attributes = &pending_.attributes;
    const bool stopNow = visitor_.element(e) == XmlWalkVisitor::Action::Stop;
    if (stopNow) {
        stop();
        return;
    }
    if (opened)
        open_.push_back(pending_.name);
}

void XmlStreamWalk::end()
{
    if (current_) {
        closeText();
        // An inner element ended: its parent becomes the place for further content.
        if (current_ != subtree_.get()) {
            current_ = current_->parent;
            return;
        }
        // The walk's state is reset before the visitor runs. The visitor gets the whole subtree
        // first and then, if it walks subtrees, its elements one by one; a stop from the first
        // call skips the second.
        current_ = nullptr;
        std::unique_ptr<XmlNode> node = std::move(subtree_);
        if (visitor_.subtree(*node) == XmlWalkVisitor::Action::Stop
            || (visitor_.walksSubtrees() && !walkMemory(visitor_, *node, subtreeParent_, subtreeDepth_)))
            stop();
        // The nodes go back for reuse by later subtrees, so nothing may point into this one
        // afterwards.
        pool_.give(std::move(node));
        return;
    }
    if (pending_.active) {
        emitPending(false);
        return;
    }
    // Neither building nor pending, so this end tag closes a container reported earlier. For r
    // holding a with text 1: a's start reports r and pushes it, a's end reports a, and r's end
    // arrives here.
    if (!open_.empty())
        open_.pop_back();
}

void XmlStreamWalk::characters(const char* ch, size_t len)
{
    if (current_) {
        // The parser may deliver one text in several pieces; they gather in the buffer until
        // closeText() ends the run.
        if (!textOpen_) {
            textBuffer_.clear();
            textOpen_ = true;
        }
        textBuffer_.append(ch, len);
        return;
    }
    // Text directly inside a container that has already been reported is dropped.
    if (pending_.active)
        pending_.text.append(ch, len);
}

void XmlStreamWalk::closeText()
{
    // Must run before a sibling is added or current_ changes, because the text node is attached to
    // current_.
    if (!textOpen_)
        return;
    textOpen_ = false;
    // Whitespace-only text is not part of the tree.
    if (isBlank(textBuffer_))
        return;
    auto text = pool_.take(XmlNode::Type::Text, current_);
    // The buffer's text moves into the node, and the buffer takes the node's
    // emptied storage for the next text.
    text->text.swap(textBuffer_);
    current_->children.push_back(std::move(text));
}

void XmlStreamWalk::otherContent(XmlNode::Type type, const char* name, const char* text, size_t len)
{
    if (current_) {
        closeText();
        auto& kids = current_->children;
        auto node = pool_.take(type, current_);
        node->name.assign(name);
        node->text.assign(text, len);
        kids.push_back(std::move(node));
        return;
    }
    // A comment or instruction is not reported itself, but it settles the pending element as a
    // container: text 10 followed by a comment no longer makes a text element.
    if (pending_.active)
        emitPending(true);
}

bool XmlStreamWalk::walkMemory(XmlWalkVisitor& visitor, const XmlNode& node, std::string_view parentName, int depth)
{
    XmlElementEvent e;
    e.name = node.name;
    e.parentName = parentName;
    e.isTextElement = node.isTextElement();
    if (e.isTextElement)
        e.text = node.children[0]->text;
    e.attributes = &node.attributes;
    e.depth = depth;
    // Set for elements held in memory; events from emitPending() leave it as constructed.
    e.node = &node;
    if (visitor.element(e) == XmlWalkVisitor::Action::Stop)
        return false;
    // A stop at any level returns false through all the callers above, so no further sibling is
    // visited.
    for (const auto& child : node.children)
        if (child->isElement() && !walkMemory(visitor, *child, node.name, depth + 1))
            return false;
    return true;
}

} // namespace vx
