/*
 * read() loads the keys in an order that lets later ones use earlier ones as defaults, then
 * derive() fills what is still blank and computes the roots and the separator. Objects filled in
 * by hand must call derive() themselves, and again after changing a source value, since the
 * derived fields do not follow on their own.
 */
#include "settings/KoruSettings.h"
#include "ini/IniFile.h"

namespace vx {

namespace {
const QString kSection = QStringLiteral("KORU");
}

QString KoruSettings::cutAtKoru8(const QString& text)
{
    static const QString mark = QStringLiteral("KORU_8");
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Near the end mid() returns fewer characters, which cannot match. "C:\koru_8\dados"
        // matches at index 3 and gives "C:\KORU_8".
        if (text.mid(i, mark.size()).toUpper() == mark) {
            out += mark;
            return out;
        }
        out += text.at(i);
    }
    return out;
}

KoruSettings KoruSettings::read(const QString& iniPath)
{
    IniFile ini(iniPath);
    KoruSettings s;
    s.Ano = ini.readString(kSection, QStringLiteral("Ano"));
    s.Servidor = ini.readString(kSection, QStringLiteral("Servidor"));
    s.ServidorFOTOS = ini.readString(kSection, QStringLiteral("ServidorFOTOS"));
    // Servidor must have been read by now, as it is the default here. The same holds for
    // Caminho_Base_Dados and Diretorio_Servidor further down.
    s.ServidorTABDEF = ini.readString(kSection, QStringLiteral("ServidorTABDEF"), s.Servidor);
    s.SO_Servidor = ini.readString(kSection, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    s.Caminho_Base_Dados = ini.readString(kSection, QStringLiteral("Caminho_Base_Dados"));
    s.Caminho_Base_Fotos = ini.readString(kSection, QStringLiteral("Caminho_Base_Fotos"));
    s.Diretorio_Servidor = ini.readString(kSection, QStringLiteral("Diretorio_Servidor"));
    s.Caminho_Base_Dados_TABDEF =
        ini.readString(kSection, QStringLiteral("Caminho_Base_Dados_TABDEF"), cutAtKoru8(s.Caminho_Base_Dados));
    s.Diretorio_Servidor_TABDEF =
        ini.readString(kSection, QStringLiteral("Diretorio_Servidor_TABDEF"), s.Diretorio_Servidor);
    s.Diretorio_Servidor_FOTOS =
        ini.readString(kSection, QStringLiteral("Diretorio_Servidor_FOTOS"), s.Diretorio_Servidor);
    s.derive();
    return s;
}

void KoruSettings::derive()
{
    // These fallbacks come before the cuts below, otherwise tabdefRoot would be taken from a blank
    // folder. The two folder settings count as blank when they hold just spaces; the path and
    // server tests need a truly empty text.
    if (Diretorio_Servidor_TABDEF.trimmed().isEmpty())
        Diretorio_Servidor_TABDEF = Diretorio_Servidor;
    if (Diretorio_Servidor_FOTOS.trimmed().isEmpty())
        Diretorio_Servidor_FOTOS = Diretorio_Servidor;
    dataRoot = cutAtKoru8(Caminho_Base_Dados);
    if (Caminho_Base_Dados_TABDEF.isEmpty())
        Caminho_Base_Dados_TABDEF = dataRoot;
    if (ServidorTABDEF.isEmpty())
        ServidorTABDEF = Servidor;
    serverRoot = cutAtKoru8(Diretorio_Servidor);
    tabdefRoot = cutAtKoru8(Diretorio_Servidor_TABDEF);
    serverSeparator = SO_Servidor == QStringLiteral("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
}

} // namespace vx
