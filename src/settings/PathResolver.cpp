/*
 * resolve() upper-cases the code and hands it to serverMode() when a server is named, otherwise to
 * localMode(). Both test the code from top to bottom and join setting values with fixed folder
 * names; codes for other years go through yearOffset() or yearMinus(), which parse "Ano" as an
 * integer. Some rows call makeFolder() before answering, so asking for a path can change the disk.
 */
#include "settings/PathResolver.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "settings/IntegerText.h"
#include <QDir>

namespace vx {

namespace {
const QString ARQ = QStringLiteral("ARQ");
const QString BACKSLASH = QStringLiteral("\\");
} // namespace

void PathResolver::makeFolder(const QString& folder)
{
    // An empty name must not reach QDir, which would take it as the current directory; it is
    // reported as a failure below.
    if (!folder.isEmpty() && QDir(folder).exists())
        return;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw AppError((QStringLiteral("Não é possível criar o diretório: ") + folder).toStdString());
}

QString PathResolver::withSeparator(const QString& root, const QString& sep)
{
    return root.endsWith(sep) ? root : root + sep;
}

bool PathResolver::isFdbFile(const QString& path)
{
    // Extension as Windows takes it: from the last dot after the last folder
    // separator or drive colon.
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    qsizetype delim = std::max(
        {path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char(':'))});
    // A dot before the last delimiter belongs to a folder name: in "C:\v8.0\fotos" the dot is at 5
    // and the delimiter at 7, so there is no extension.
    if (dot < 0 || dot < delim)
        return false;
    return path.mid(dot).trimmed().toUpper() == QStringLiteral(".FDB");
}

QString PathResolver::yearMinus(int n) const
{
    // Subtracts in long long so that extreme values cannot overflow int. The result is written
    // anew from the number, so blanks or a plus sign in "Ano" vanish here, while rows for the
    // current year use the text as it stands.
    return QString::number(static_cast<long long>(IntegerText::toInt(s_.Ano)) - n);
}

// With year 2024, "DA2" has tail "2" and sign -1, which gives yearMinus(2), "2022". "DS" has no
// tail, so the default step 1 with sign +1 gives yearMinus(-1), "2025".
QString PathResolver::yearOffset(const QString& code, int sign, int defaultStep) const
{
    const QString tail = code.mid(2);
    int n = tail.isEmpty() ? defaultStep : IntegerText::toInt(tail);
    return yearMinus(-sign * n);
}

QString PathResolver::resolve(const QString& code) const
{
    // The year names a folder ("ARQ" + year) inside the data root; a year that
    // carries a folder separator would lead out of it (saved analyses written,
    // databases looked for elsewhere), so it is refused.
    if (s_.Ano.contains(QLatin1Char('/')) || s_.Ano.contains(QLatin1Char('\\')))
        throw AppError((QStringLiteral("Ano inválido no KORU.INI: \"") + s_.Ano
                        + QStringLiteral("\". Informe o exercício só com algarismos (ex.: 2024)."))
                           .toStdString());
    const QString c = code.toUpper();
    return s_.serverMode() ? serverMode(c) : localMode(c);
}

// Expects an upper-case code. Folder settings are joined to "ARQ" and the other names as they
// stand, so they need their own trailing separator, except where withSeparator() is used.
QString PathResolver::serverMode(const QString& c) const
{
    const QString ws = nativeSeparator();
    const QString& ss = s_.serverSeparator;
    const QString& Y = s_.Ano;
    const QString& dir = s_.Diretorio_Servidor;
    const QString server = s_.Servidor + QLatin1Char(':') + s_.Caminho_Base_Dados;
    const QString head2 = c.left(2);
    const QString head3 = c.left(3);

    if (c == QLatin1String("D"))
        return dir + ARQ + Y + ws;
    if (c == QLatin1String("DF"))
        return s_.Diretorio_Servidor_FOTOS + QStringLiteral("FOTOS") + ws;
    if (c == QLatin1String("B"))
        return server + ARQ + Y + ss;
    if (c == QLatin1String("BF")) {
        const QString fotos = s_.ServidorFOTOS + QLatin1Char(':') + s_.Caminho_Base_Fotos;
        // The photo setting may name the database file itself; then nothing is appended. Otherwise
        // it is taken as the folder above "FOTOS".
        if (isFdbFile(s_.Caminho_Base_Fotos))
            return fotos;
        return fotos + QStringLiteral("FOTOS") + ss + QStringLiteral("KORUFOTOS.FDB");
    }
    // These rows match by their first two characters and read the rest as a number, so "DAX"
    // raises ConversionError instead of falling through to later rows.
    if (head2 == QLatin1String("DA"))
        return dir + ARQ + yearOffset(c, -1, 1) + ws;
    if (head2 == QLatin1String("DS"))
        return dir + ARQ + yearOffset(c, +1, 1) + ws;
    if (head2 == QLatin1String("BA"))
        return server + ARQ + yearOffset(c, -1, 1) + ss;
    if (head2 == QLatin1String("BP") || head2 == QLatin1String("BS"))
        return server + ARQ + yearOffset(c, +1, 1) + ss;
    // Here the step is part of the code's name, and anything after the third character is ignored.
    if (head3 == QLatin1String("B2A"))
        return server + ARQ + yearMinus(2) + ss;
    if (head3 == QLatin1String("B3A"))
        return server + ARQ + yearMinus(3) + ss;
    if (head3 == QLatin1String("B4A"))
        return server + ARQ + yearMinus(4) + ss;
    if (head3 == QLatin1String("B5A"))
        return server + ARQ + yearMinus(5) + ss;
    // "TD" is the folder as the workstation reaches it and is made when absent. "TB" is the
    // database server's name for its own TABDEF path, so nothing is made there.
    if (c == QLatin1String("TD")) {
        const QString folder = withSeparator(s_.tabdefRoot, ws) + QStringLiteral("TABDEF") + ws;
        makeFolder(folder);
        return folder;
    }
    if (c == QLatin1String("TB"))
        return s_.ServidorTABDEF + QLatin1Char(':') + withSeparator(s_.Caminho_Base_Dados_TABDEF, ss)
            + QStringLiteral("TABDEF") + ss;
    // The "BK" paths leave out the "server:" prefix that the "B" paths carry.
    if (c == QLatin1String("BK"))
        return s_.Caminho_Base_Dados + ARQ + Y + ss;
    if (c == QLatin1String("BKF")) {
        if (isFdbFile(s_.Caminho_Base_Fotos))
            return s_.Caminho_Base_Fotos;
        return s_.Caminho_Base_Fotos + QStringLiteral("FOTOS") + ss + QStringLiteral("KORUFOTOS.FDB");
    }
    if (c == QLatin1String("BKA"))
        return s_.Caminho_Base_Dados + ARQ + yearMinus(1) + ss;
    if (c == QLatin1String("BKT"))
        return s_.Caminho_Base_Dados + ARQ + Y + ss + QStringLiteral("TEMP") + ss;

    // Building these texts touches nothing on disk; the folders are made inside the matching rows.
    const QString backup = dir + ARQ + Y + ws + QStringLiteral("BCK") + ws;
    const QString temp = dir + ARQ + Y + ws + QStringLiteral("TEMP") + ws;
    if (c == QLatin1String("BKAD")) {
        makeFolder(backup);
        return backup;
    }
    if (c == QLatin1String("BKAB")) {
        // The folder is made through Diretorio_Servidor, the workstation's way in, although the
        // answer is built on Caminho_Base_Dados.
        makeFolder(backup);
        return s_.Caminho_Base_Dados + ARQ + Y + BACKSLASH + QStringLiteral("BCK") + BACKSLASH;
    }
    if (c == QLatin1String("AP"))
        return dir;
    if (c == QLatin1String("TPD")) {
        makeFolder(temp);
        return temp;
    }
    if (c == QLatin1String("TPB")) {
        makeFolder(temp);
        return s_.Caminho_Base_Dados + ARQ + Y + BACKSLASH + QStringLiteral("TEMP") + BACKSLASH;
    }
    // Stays empty unless one of the three codes matches, which lets them share the make-and-return
    // step.
    QString made;
    if (c == QLatin1String("DE"))
        made = dir + ARQ + Y + ws + QStringLiteral("EXPORTA") + ws;
    else if (c == QLatin1String("DI"))
        made = dir + ARQ + Y + ws + QStringLiteral("IMPORTA") + ws;
    else if (c == QLatin1String("RTM"))
        made = dir + QStringLiteral("RTM") + ws;
    if (!made.isEmpty()) {
        makeFolder(made);
        return made;
    }
    if (c == QLatin1String("EXE"))
        return withSeparator(s_.serverRoot, ws);
    // An unknown code gives an empty text, not an error.
    return QString();
}

// Builds on Caminho_Base_Dados or its cut form dataRoot, so the database and folder variants of a
// code, such as "B" and "D", share one answer.
QString PathResolver::localMode(const QString& c) const
{
    const QString& ss = s_.serverSeparator;
    const QString& base = s_.Caminho_Base_Dados;
    // Caminho_Base_Dados needs its own trailing separator, since "ARQ" is appended directly.
    const QString year = base + ARQ + s_.Ano + ss;
    const QString head2 = c.left(2);
    const QString head3 = c.left(3);

    if (c == QLatin1String("B") || c == QLatin1String("D") || c == QLatin1String("BK"))
        return year;
    if (head2 == QLatin1String("BA") || head2 == QLatin1String("DA"))
        return base + ARQ + yearOffset(c, -1, 1) + ss;
    if (head3 == QLatin1String("B2A"))
        return base + ARQ + yearMinus(2) + ss;
    if (head3 == QLatin1String("B3A"))
        return base + ARQ + yearMinus(3) + ss;
    if (head3 == QLatin1String("B4A"))
        return base + ARQ + yearMinus(4) + ss;
    if (c == QLatin1String("AP"))
        return base;
    QString made;
    if (c == QLatin1String("BKAD") || c == QLatin1String("BKAB"))
        made = year + QStringLiteral("BCK") + ss;
    else if (c == QLatin1String("TPB") || c == QLatin1String("TPD"))
        made = year + QStringLiteral("TEMP") + ss;
    else if (c == QLatin1String("DE"))
        made = year + QStringLiteral("EXPORTA") + ss;
    else if (c == QLatin1String("DI"))
        made = year + QStringLiteral("IMPORTA") + ss;
    else if (c == QLatin1String("RTM"))
        made = base + QStringLiteral("RTM") + ss;
    // As in server mode, a folder is made just for the codes that set this text.
    if (!made.isEmpty()) {
        makeFolder(made);
        return made;
    }
    if (c == QLatin1String("EXE"))
        return withSeparator(s_.dataRoot, ss);
    // Codes that matched no row end here, "TD" and "TB" among them. Unlike server mode's "TD",
    // this does not make the folder.
    return withSeparator(s_.dataRoot, ss) + QStringLiteral("TABDEF") + ss;
}

} // namespace vx
