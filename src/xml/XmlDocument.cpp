/*
 * Loads only what the prolog reader tells about a file: its root element and the schema it refers
 * to. The elements themselves are streamed to a visitor by walk(), which needs a successful load
 * first and goes back to the file by its name.
 */
#include "xml/XmlDocument.h"
#include "xml/XmlPrologReader.h"
#include "xml/XmlStreamWalk.h"
#include "core/Errors.h"
#include <cctype>

namespace vx {

namespace {
bool isBlankOrControl(unsigned char c)
{
    // Takes an unsigned char so that UTF-8 bytes from 0x80 up, negative in a signed char, do not
    // count as blank.
    return c <= ' ';
}

std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlankOrControl(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && isBlankOrControl(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

} // namespace

// The location part of an xsi:schemaLocation value: the text after its first
// blank or control character, trimmed; the whole value when it has none.
static std::string locationPart(const std::string& value)
{
    // For "urn:a  b.xsd" the cut falls after the first blank, and trimming removes the second,
    // leaving "b.xsd".
    for (size_t i = 0; i < value.size(); ++i)
        if (isBlankOrControl(static_cast<unsigned char>(value[i])))
            return trimmed(value.substr(i + 1));
    return value;
}

struct XmlDocument::Impl {
    std::string fileName;
    bool active = false;
    std::string schemaReference;
    std::string rootName;
    std::string rootNamespace;
};

XmlDocument::XmlDocument()
    : d(std::make_unique<Impl>())
{}
XmlDocument::~XmlDocument() = default;

const std::string& XmlDocument::fileName() const
{
    return d->fileName;
}
bool XmlDocument::active() const
{
    return d->active;
}

void XmlDocument::setActive(bool on)
{
    // Does nothing when already active: the file is not read again.
    if (on && !d->active) {
        if (d->fileName.empty())
            throw AppError("Nenhum arquivo XML foi informado para ser carregado.");
        loadFromFile(d->fileName);
        return;
    }
    if (!on) {
        // `fileName` is kept, so that the same file can be activated again. loadFromFile() also
        // relies on this, as its `path` may be a reference to that very string.
        d->active = false;
        d->schemaReference.clear();
        d->rootName.clear();
        d->rootNamespace.clear();
    }
}

void XmlDocument::loadFromFile(const std::string& path)
{
    setActive(false);
    d->fileName = path;
    const XmlProlog prolog = XmlPrologReader::read(path);
    d->rootName = prolog.rootName;
    d->rootNamespace = prolog.rootNamespace;
    // A DOCTYPE system identifier wins over xsi:schemaLocation, which wins over the no-namespace
    // location. Presence decides, so an identifier that is present but empty still wins.
    if (prolog.hasDoctypeSystemId)
        d->schemaReference = prolog.doctypeSystemId;
    else if (prolog.hasSchemaLocation)
        d->schemaReference = locationPart(prolog.schemaLocation);
    else
        d->schemaReference = prolog.noNamespaceSchemaLocation;
    // Set last: when reading the prolog throws, the document stays inactive but remembers the new
    // file name.
    d->active = true;
}

const std::string& XmlDocument::schemaReference() const
{
    return d->schemaReference;
}
const std::string& XmlDocument::documentNamespace() const
{
    return d->rootNamespace;
}

const std::string& XmlDocument::documentElementName() const
{
    return d->rootName;
}

void XmlDocument::walk(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress)
{
    if (!d->active)
        throw AppError("Nenhum arquivo XML está carregado para ser lido.");
    XmlStreamWalk(d->fileName, visitor, progress).run();
}

} // namespace vx
