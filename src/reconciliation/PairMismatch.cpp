#include "reconciliation/PairMismatch.h"
#include <QString>

namespace vx {

namespace {
QString trimmed(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed();
}

// A code of the descriptor as a number, so that "03" and "3" are the same;
// the text itself when it is not one.
std::string sameCode(const std::string& text)
{
    const QString t = trimmed(text);
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    return ok ? std::to_string(n) : t.toStdString();
}
} // namespace

std::optional<PairMismatch> PairMismatch::between(const Descriptor& ledger, const Descriptor& current)
{
    const struct {
        What what;
        const std::string& ledger;
        const std::string& current;
    } codes[] = {
        {What::Year, ledger.year, current.year},
        {What::Month, ledger.month, current.month},
        {What::Entity, ledger.entity, current.entity},
    };
    for (const auto& c : codes)
        if (sameCode(c.ledger) != sameCode(c.current))
            return PairMismatch{c.what, trimmed(c.ledger).toStdString(), trimmed(c.current).toStdString()};
    return std::nullopt;
}

} // namespace vx
