// Arbitrary bytes as an AUDESP file, through every reading walk: the plain
// document walk with a visitor that expands subtrees at a depth chosen by the
// input, the ledger-account reader and the current-account reader. Files that
// carry an exercise year reach the data module check, which answers with an
// error here (there is no database); that error, like every well-formedness
// error, must arrive as AppError and nothing else.
#include "FuzzInput.h"
#include "core/Errors.h"
#include "current/TFrmCorrenteMes.h"
#include "ledger/TFrmContabil.h"
#include "xml/XmlDocument.h"
#include <QString>

namespace {

class DepthVisitor : public vx::XmlWalkVisitor {
public:
    explicit DepthVisitor(int depth) : depth_(depth) {}
    bool wantsSubtree(std::string_view, std::string_view, int depth) override { return depth == depth_; }
    Action subtree(const vx::XmlNode& node) override
    {
        touch(node);
        return Action::Continue;
    }
    Action element(const vx::XmlElementEvent& e) override
    {
        sum_ += e.name.size() + e.parentName.size() + e.text.size();
        if (e.attributes)
            for (const auto& a : *e.attributes)
                sum_ += a.name.size() + a.value.size();
        return ++count_ > 100000 ? Action::Stop : Action::Continue;
    }
    size_t sum() const { return sum_; }

private:
    void touch(const vx::XmlNode& n)
    {
        sum_ += n.name.size() + n.text.size() + n.elementText().size();
        for (const auto& c : n.children) {
            if (c->parent != &n)
                __builtin_trap(); // a child that does not point back at its parent
            touch(*c);
        }
    }
    int depth_;
    size_t sum_ = 0;
    int count_ = 0;
};

template <class F>
void expectOnlyAppErrors(F&& f)
{
    try {
        f();
    } catch (const vx::AppError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vx::fuzz::QuietDialogs* quiet = new vx::fuzz::QuietDialogs;
    quiet->service.clear();
    vx::fuzz::FuzzInputFile file(data, size);

    expectOnlyAppErrors([&] {
        vx::XmlDocument doc;
        doc.loadFromFile(file.path());
        (void)doc.schemaReference();
        DepthVisitor visitor(size ? data[size - 1] % 4 : 1);
        doc.walk(visitor);
    });
    expectOnlyAppErrors([&] {
        vx::TFrmContabil w;
        w.XMLDoc.loadFromFile(file.path());
        w.SITUACAO = 0;
        w.GRAVAR = true;
        w.Carregar();
    });
    expectOnlyAppErrors([&] {
        vx::TFrmCorrenteMes w;
        w.XMLDoc.loadFromFile(file.path());
        w.SITUACAO = 0;
        w.carregar(QString::fromStdString(file.path()), 1);
    });
    return 0;
}
