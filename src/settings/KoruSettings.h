#pragma once
// The keys of section "KORU" of the accounting system's settings file, each
// with its default, and the values derived from them. Read fresh for every
// path that is asked for; nothing is kept between calls.
#include <QString>

namespace vx {

class KoruSettings {
public:
    // Reads the file (a missing file or key gives the defaults) and derives
    // the dependent values.
    static KoruSettings read(const QString& iniPath);
    // Same derivation for values already in hand (tests build them directly).
    void derive();

    // "Cut at KORU_8": the text up to and including the first "KORU_8"
    // (matched without regard to case, written in upper case); a text without
    // it comes back unchanged.
    static QString cutAtKoru8(const QString& text);

    QString Ano;
    QString Servidor;
    QString ServidorFOTOS;
    QString ServidorTABDEF;
    QString SO_Servidor = QStringLiteral("WINDOWS");
    QString Caminho_Base_Dados;
    QString Caminho_Base_Fotos;
    QString Diretorio_Servidor;
    QString Caminho_Base_Dados_TABDEF;
    QString Diretorio_Servidor_TABDEF;
    QString Diretorio_Servidor_FOTOS;

    // Derived.
    QString dataRoot;        // Caminho_Base_Dados cut at KORU_8
    QString serverRoot;      // Diretorio_Servidor cut at KORU_8
    QString tabdefRoot;      // Diretorio_Servidor_TABDEF cut at KORU_8
    QString serverSeparator; // "/" when SO_Servidor is exactly "LINUX", else "\\"
    bool serverMode() const { return !Servidor.isEmpty(); }
};

} // namespace vx
