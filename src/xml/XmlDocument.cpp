#include "xml/XmlDocument.h"
#include "xml/XmlEventSpill.h"
#include "xml/XmlPrologReader.h"
#include "xml/XmlReadAhead.h"
#include "xml/XmlStreamWalk.h"
#include "core/Errors.h"
#include "os/Paths.h"
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vx {

namespace {
bool isBlankOrControl(unsigned char c)
{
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
    std::unique_ptr<XmlReadAhead> ahead;
    std::unique_ptr<XmlEventSpill> recorded;
};

XmlDocument::XmlDocument()
    : d(std::make_unique<Impl>())
{}
XmlDocument::~XmlDocument() = default; // stops a read-ahead first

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
    if (on && !d->active) {
        if (d->fileName.empty())
            throw AppError("Nenhum arquivo XML foi informado para ser carregado.");
        loadFromFile(d->fileName);
        return;
    }
    if (!on) {
        d->ahead.reset();
        d->recorded.reset();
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
    if (prolog.hasDoctypeSystemId)
        d->schemaReference = prolog.doctypeSystemId;
    else if (prolog.hasSchemaLocation)
        d->schemaReference = locationPart(prolog.schemaLocation);
    else
        d->schemaReference = prolog.noNamespaceSchemaLocation;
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

void XmlDocument::readAhead(const SubtreeTest& wantsSubtree)
{
    if (!d->active)
        return;
    d->ahead.reset();
    d->recorded.reset();
    // The events take less room than the file; a quarter of its size bounds
    // the memory held while the file waits for its reading, within limits
    // that suit small and very large files alike.
    constexpr size_t kMinimum = size_t(4) << 20;
    constexpr size_t kMaximum = size_t(64) << 20;
    std::error_code error;
    const auto size = std::filesystem::file_size(os::fsPath(d->fileName), error);
    const size_t limit = error ? kMinimum : std::clamp(static_cast<size_t>(size / 4), kMinimum, kMaximum);
    d->ahead = std::make_unique<XmlReadAhead>(d->fileName, wantsSubtree, limit);
    // No thread to be had (memory short): the walk reads the file itself.
    if (!d->ahead->started())
        d->ahead.reset();
}

void XmlDocument::useRecordedEvents(std::unique_ptr<XmlEventSpill> recorded)
{
    if (!d->active || !recorded || !recorded->complete() || recorded->path() != d->fileName)
        return;
    d->ahead.reset(); // the recording makes it needless
    d->recorded = std::move(recorded);
}

void XmlDocument::cancelReadAhead()
{
    d->ahead.reset();
    d->recorded.reset();
}

bool XmlDocument::readingAhead() const
{
    return (d->recorded && d->recorded->path() == d->fileName && d->recorded->fileUnchanged())
        || (d->ahead && d->ahead->path() == d->fileName && d->ahead->fileUnchanged());
}

void XmlDocument::walk(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress)
{
    if (!d->active)
        throw AppError("Nenhum arquivo XML está carregado para ser lido.");
    std::unique_ptr<XmlEventSpill> recorded = std::move(d->recorded);
    if (recorded && recorded->path() == d->fileName && recorded->fileUnchanged()) {
        recorded->replay(visitor, progress);
        return;
    }
    recorded.reset();
    std::unique_ptr<XmlReadAhead> ahead = std::move(d->ahead);
    if (ahead && ahead->path() == d->fileName && ahead->fileUnchanged()) {
        ahead->replay(visitor, progress);
        return;
    }
    ahead.reset(); // a file changed since: read as it is now
    XmlStreamWalk(d->fileName, visitor, progress).run();
}

} // namespace vx
