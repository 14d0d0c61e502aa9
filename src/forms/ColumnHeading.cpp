/*
 * Picks a heading in three steps: a fixed table searched by title, then, only when the title is
 * the bare field name, a table of stems followed by 1 or 2, and last the title itself, broken in
 * two when it is long.
 */
#include "forms/ColumnHeading.h"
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

// Headings of the value columns of files 1 and 2, by the field's stem.
constexpr Readable kBySlot[] = {
    {"NATINICIAL", "Nat. inicial"}, {"SALDOINICIAL", "Saldo inicial"}, {"CREDITO", "Crédito"},
    {"DEBITO", "Débito"},           {"SALDOFINAL", "Saldo final"},     {"NATFINAL", "Nat. final"},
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
    if (title == QString::fromStdString(field)) {
        for (const Readable& r : kBySlot) {
            const std::string stem(r.title);
            // The length test admits exactly one character after the stem: "SALDOINICIAL1" has 12
            // + 1 and passes, "SALDOINICIAL12" does not.
            if (field.size() == stem.size() + 1 && field.compare(0, stem.size(), stem) == 0
                && (field.back() == '1' || field.back() == '2'))
                return QString::fromUtf8(r.heading) + QStringLiteral(" (") + QLatin1Char(field.back())
                    + QLatin1Char(')');
        }
    }
    return twoLines(title);
}

} // namespace vx
