// Command-line helper for measuring the XML layer on large files:
//   verix-validate <arquivo.xml> <esquema.xsd>   validates (as the schema check does)
//   verix-validate --walk <arquivo.xml>          walks, building each record in memory
// Exit status: 0 valid / walked, 1 invalid, 2 error.
#include "core/Errors.h"
#include "validation/SchemaCheck.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Builds every child of a record parent in memory, as the comparison windows do.
class RecordCounter : public vx::XmlWalkVisitor {
public:
    long long elements = 0;
    long long records = 0;
    bool wantsSubtree(std::string_view, std::string_view parent, int) override
    {
        return parent == "MovimentoMensal" || parent == "ContasCorrentes";
    }
    Action subtree(const vx::XmlNode&) override
    {
        ++records;
        return Action::Continue;
    }
    Action element(const vx::XmlElementEvent&) override
    {
        ++elements;
        return Action::Continue;
    }
};

int usage()
{
    std::fprintf(stderr, "uso: verix-validate <arquivo.xml> <esquema.xsd>\n     verix-validate --walk <arquivo.xml>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    try {
        if (std::strcmp(argv[1], "--walk") == 0) {
            vx::XmlDocument doc;
            doc.loadFromFile(argv[2]);
            RecordCounter counter;
            doc.walk(counter);
            std::printf("%s: %lld elementos, %lld registros\n", argv[2], counter.elements, counter.records);
            return 0;
        }
        vx::SchemaCollection schemas;
        schemas.add(vx::SchemaCheck::NAME(QString::fromLocal8Bit(argv[1])).toStdString(), argv[2]);
        const vx::XmlValidationResult r = vx::ValidatingReader(&schemas).validate(argv[1]);
        for (const auto& i : r.issues)
            std::printf("Linha %ld, coluna %ld: %s\n", i.line, i.column, i.reason.c_str());
        std::printf("%s: %s\n", argv[1], r.valid() ? "válido" : "inválido");
        return r.valid() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
