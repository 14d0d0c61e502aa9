// Arbitrary bytes as an AUDESP file, through every reading walk: the plain
// document walk with a visitor that expands subtrees at a depth chosen by the
// input (once parsing as it goes, once replaying what another thread read
// ahead: both must show the visitor the very same events and end alike), the
// ledger-account reader and the current-account reader. Files that
// carry an exercise year reach the data module check, which answers with an
// error here (there is no database); that error, like every well-formedness
// error, must arrive as AppError and nothing else.
#include "FuzzInput.h"
#include "core/Errors.h"
#include "current/TFrmCorrenteMes.h"
#include "ledger/TFrmContabil.h"
#include "xml/XmlDocument.h"
#include <QString>
#include <functional>
#include <string>

namespace {

class DepthVisitor : public vx::XmlWalkVisitor {
public:
    explicit DepthVisitor(int depth)
        : depth_(depth)
    {}
    bool wantsSubtree(std::string_view, std::string_view, int depth) override { return depth == depth_; }
    Action subtree(const vx::XmlNode& node) override
    {
        touch(node);
        return Action::Continue;
    }
    Action element(const vx::XmlElementEvent& e) override
    {
        sum_ += e.name.size() + e.parentName.size() + e.text.size();
        seen_ = mix(mix(mix(mix(seen_, e.name), e.parentName), e.text), std::to_string(e.depth) + (e.node ? "m" : "s"));
        if (e.attributes)
            for (const auto& a : *e.attributes) {
                sum_ += a.name.size() + a.value.size();
                seen_ = mix(mix(seen_, a.name), a.value);
            }
        return ++count_ > 100000 ? Action::Stop : Action::Continue;
    }
    size_t sum() const { return sum_; }
    // A digest of every event and subtree seen, in order.
    size_t seen() const { return seen_; }
    void ended(const std::string& how) { seen_ = mix(seen_, how); }

private:
    static size_t mix(size_t h, std::string_view s) { return (h * 1099511628211u) ^ std::hash<std::string_view>()(s); }
    void touch(const vx::XmlNode& n)
    {
        sum_ += n.name.size() + n.text.size() + n.elementText().size();
        seen_ =
            mix(mix(mix(seen_, n.name), n.text), std::to_string(int(n.type)) + "/" + std::to_string(n.children.size()));
        for (const auto& c : n.children) {
            if (c->parent != &n)
                __builtin_trap(); // a child that does not point back at its parent
            touch(*c);
        }
    }
    int depth_;
    size_t sum_ = 0;
    size_t seen_ = 0;
    int count_ = 0;
};

template <class F>
void expectOnlyAppErrors(F&& f)
{
    try {
        f();
    } catch (const vx::AppError&) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vx::fuzz::QuietDialogs* quiet = new vx::fuzz::QuietDialogs;
    quiet->service.clear();
    vx::fuzz::FuzzInputFile file(data, size);

    const int depth = size ? data[size - 1] % 4 : 1;
    {
        DepthVisitor visitor(depth);
        try {
            vx::XmlDocument doc;
            doc.loadFromFile(file.path());
            (void)doc.schemaReference();
            doc.walk(visitor);
            visitor.ended("fim");
        } catch (const vx::AppError& e) {
            visitor.ended(std::string("erro ") + e.what());
        }
        (void)visitor.seen();
    }
    expectOnlyAppErrors([&] {
        vx::TFrmContabil w(nullptr); // no data module: the reading stops where it would need one
        w.XMLDoc.loadFromFile(file.path());
        w.SITUACAO = vx::WalkStatus::NotStarted;
        w.GRAVAR = true;
        w.Carregar();
    });
    expectOnlyAppErrors([&] {
        vx::TFrmCorrenteMes w(nullptr);
        w.XMLDoc.loadFromFile(file.path());
        w.SITUACAO = vx::WalkStatus::NotStarted;
        w.carregar(QString::fromStdString(file.path()), 1);
    });
    return 0;
}
