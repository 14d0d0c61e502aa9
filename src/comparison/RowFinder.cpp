#include "comparison/RowFinder.h"
#include "memtable/MemTable.h"

namespace vx {

namespace {
QString text(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}
} // namespace

RowFinder::RowFinder(const MemTable& table, const char* codeField)
    : table_(table)
    , codeField_(codeField)
{}

bool RowFinder::matches(int viewIndex, const QString& typed) const
{
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return false;
    // Fields are looked up on every call: loading a saved analysis replaces them.
    const int code = table_.fieldIndex(codeField_);
    if (code >= 0 && text(table_.valueAt(viewIndex, code)).startsWith(wanted, Qt::CaseInsensitive))
        return true;
    for (const char* name : {"NOME_CONPLA", "CORRENTE"}) {
        const int f = table_.fieldIndex(name);
        if (f >= 0 && text(table_.valueAt(viewIndex, f)).contains(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int RowFinder::next(const QString& typed, int current, int count, const std::function<int(int)>& viewIndexOf) const
{
    if (typed.trimmed().isEmpty() || count <= 0 || !table_.active())
        return -1;
    const int start = current < 0 || current >= count ? 0 : current + 1;
    for (int step = 0; step < count; ++step) {
        const int position = (start + step) % count;
        if (matches(viewIndexOf(position), typed))
            return position;
    }
    return -1;
}

int RowFinder::next(const QString& typed, int current) const
{
    if (!table_.active())
        return -1;
    return next(typed, current, table_.recordCount(), [](int i) { return i; });
}

} // namespace vx
