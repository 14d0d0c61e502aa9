#include "xml/XmlDocument.h"
#include "xml/XmlReaderSession.h"
#include "xml/XmlStreamWalk.h"
#include "core/Errors.h"
#include <cctype>
#include <libxml/tree.h>

namespace vx {

namespace {
const char* const kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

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

std::string attributeNs(xmlTextReaderPtr r, const char* localName, bool& found)
{
    xmlChar* v = xmlTextReaderGetAttributeNs(r, reinterpret_cast<const xmlChar*>(localName),
                                             reinterpret_cast<const xmlChar*>(kSchemaInstanceNamespace));
    found = v != nullptr;
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    if (v)
        xmlFree(v);
    return s;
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
};

XmlDocument::XmlDocument() : d(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

const std::string& XmlDocument::fileName() const { return d->fileName; }
bool XmlDocument::active() const { return d->active; }

void XmlDocument::setActive(bool on)
{
    if (on && !d->active) {
        if (d->fileName.empty())
            throw AppError("Nenhum arquivo XML foi informado para ser carregado.");
        loadFromFile(d->fileName);
        return;
    }
    if (!on) {
        d->active = false;
        d->schemaReference.clear();
        d->rootName.clear();
    }
}

void XmlDocument::loadFromFile(const std::string& path)
{
    setActive(false);
    d->fileName = path;
    XmlReaderSession session(path);
    std::string doctypeSystemId;
    bool haveDoctype = false;
    while (session.read()) {
        xmlTextReaderPtr r = session.reader();
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_DOCUMENT_TYPE) {
            xmlNodePtr n = xmlTextReaderCurrentNode(r);
            if (n && n->type == XML_DTD_NODE) {
                auto* dtd = reinterpret_cast<xmlDtdPtr>(n);
                if (dtd->SystemID) {
                    haveDoctype = true;
                    doctypeSystemId = reinterpret_cast<const char*>(dtd->SystemID);
                }
            }
        } else if (type == XML_READER_TYPE_ELEMENT) {
            d->rootName = reinterpret_cast<const char*>(xmlTextReaderConstName(r));
            bool found = false;
            std::string location = attributeNs(r, "schemaLocation", found);
            if (haveDoctype)
                d->schemaReference = doctypeSystemId;
            else if (found)
                d->schemaReference = locationPart(location);
            else
                d->schemaReference = attributeNs(r, "noNamespaceSchemaLocation", found);
            d->active = true;
            return;
        }
    }
    throw AppError("Arquivo XML sem elemento raiz: " + path);
}

const std::string& XmlDocument::schemaReference() const { return d->schemaReference; }
const std::string& XmlDocument::documentElementName() const { return d->rootName; }

void XmlDocument::walk(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress)
{
    if (!d->active)
        throw AppError("Nenhum arquivo XML está carregado para ser lido.");
    XmlReaderSession session(d->fileName);
    XmlStreamWalk(session, visitor, progress).run();
}

} // namespace vx
