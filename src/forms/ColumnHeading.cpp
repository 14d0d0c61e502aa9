#include "forms/ColumnHeading.h"
#include "comparison/ValueColumns.h"
#include <cstdlib>

namespace vx {

namespace {

struct Readable {
    const char* title;
    const char* heading;
};

// Headings of the columns titled with their field names.
constexpr Readable kFixed[] = {
    {"ENTIDADE", "Entidade"}, {"CONTACONTABIL", "Conta contábil"}, {"NOME_CONTA", "Nome da conta"},
    {"TAG", "Registro"},      {"CONTA", "Conta contábil"},         {"CORRENTE", "Conta corrente"},
};

// Titles longer than this are shown on two lines.
constexpr int kOneLine = 20;

QString twoLines(const QString& title)
{
    if (title.size() <= kOneLine)
        return title;
    // For "Saldo inicial do arquivo" (24 characters) the middle is 12 and the blanks are at 5, 13
    // and 16, so the break falls at 13. On a tie the earlier blank stays, as only a smaller
    // distance replaces it.
    const int middle = int(title.size()) / 2;
    int best = -1;
    for (int i = 0; i < int(title.size()); ++i) {
        if (title[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    }
    if (best < 0)
        return title;
    return title.left(best) + QLatin1Char('\n') + title.mid(best + 1);
}

} // namespace

QString ColumnHeading::text(const std::string& field, const QString& title)
{
    for (const Readable& r : kFixed) {
        if (title == QLatin1String(r.title))
            return QString::fromUtf8(r.heading);
    }
    // The value columns of files 1 and 2 by their heading and the file.
    int slot = 0;
    const ValueColumn* value = ValueColumns::ofField(field, &slot);
    if (value && (slot == 1 || slot == 2) && title == QString::fromStdString(field))
        return QString::fromUtf8(value->heading.data(), qsizetype(value->heading.size())) + QStringLiteral(" (")
            + QString::number(slot) + QLatin1Char(')');
    return twoLines(title);
}

} // namespace vx
