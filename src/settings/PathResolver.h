#pragma once
// Turns a short path code ("D", "B", "DA2", "TD", ...) into a folder or
// database path from the settings of section "KORU". Server mode and local
// mode have their own tables of codes; the first matching row answers.
//
// Paths on the workstation side (those built on "Diretorio_Servidor") use the
// platform's own folder separator; paths as the database server names them use
// the server separator ("/" for a LINUX server, "\\" otherwise). In local mode
// every path uses the server separator.
#include "settings/KoruSettings.h"
#include <QString>

namespace vx {

class PathResolver {
public:
    explicit PathResolver(KoruSettings settings)
        : s_(std::move(settings))
    {}

    // The path for the code (matched without regard to case). Makes the
    // folders that some codes need; raises AppError "Não é possível criar o
    // diretório: <folder>" when that fails, and ConversionError when the year
    // or the numeric tail of the code is not an integer. A year holding a
    // folder separator raises AppError "Ano inválido no KORU.INI: ...".
    QString resolve(const QString& code) const;

private:
    QString serverMode(const QString& code) const;
    QString localMode(const QString& code) const;
    // "Ano" changed by the code's numeric tail (or by `defaultStep` when the
    // code has nothing after its first two characters).
    QString yearOffset(const QString& code, int sign, int defaultStep) const;
    QString yearMinus(int n) const;
    static void makeFolder(const QString& folder);
    static QString withSeparator(const QString& root, const QString& sep);
    static bool isFdbFile(const QString& path);

    KoruSettings s_;
};

} // namespace vx
