#include "comparison/RowFinder.h"
#include "memtable/MemTable.h"

namespace vx {

namespace {
QString text(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

bool plainAscii(std::string_view v)
{
    for (char c : v) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The text as it is compared: accents dropped and case folded, so that
// "credito" finds "Crédito" and "CREDITO".
QString folded(const QString& s)
{
    const QString decomposed = s.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out.toCaseFolded();
}

QString foldedValue(std::string_view v)
{
    // Most values are plain ASCII: no need to take accents apart.
    return plainAscii(v) ? text(v).toCaseFolded() : folded(text(v));
}
} // namespace

RowFinder::RowFinder(const MemTable& table, const char* codeField)
    : table_(table)
    , codeField_(codeField)
{}

bool RowFinder::matches(int viewIndex, const QString& typed) const
{
    const QString wanted = folded(typed.trimmed());
    if (wanted.isEmpty())
        return false;
    // Fields are looked up on every call: loading a saved analysis replaces them.
    const int code = table_.fieldIndex(codeField_);
    if (code >= 0 && foldedValue(table_.valueAt(viewIndex, code)).startsWith(wanted))
        return true;
    for (const char* name : {"NOME_CONPLA", "CORRENTE"}) {
        const int f = table_.fieldIndex(name);
        if (f >= 0 && foldedValue(table_.valueAt(viewIndex, f)).contains(wanted))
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
