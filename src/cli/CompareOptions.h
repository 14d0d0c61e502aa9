#pragma once
// The command line of verixduo-compare:
//   verixduo-compare contabil|corrente|conferencia ARQUIVO1 ARQUIVO2 [--pasta-programa DIR] [--sem-validacao]
//                    [--salvar ARQ.XML] [--csv ARQ.csv [--csv-ponto]] [--xlsx ARQ.xlsx] [--pdf ARQ.pdf]
//                    [--apenas-inconsistencias]
// For "conferencia", ARQUIVO1 is the month's ledger file and ARQUIVO2 its
// current-account file.
#include <QString>
#include <QStringList>

namespace vx {

struct CompareOptions {
    enum class Kind { Contabil, Corrente, Conferencia };
    enum class Action { Compare, Help, Version };

    Action action = Action::Compare;
    Kind kind = Kind::Contabil;
    QString file1, file2;
    QString programFolder; // empty: the program's own folder
    bool skipValidation = false;
    bool onlyInconsistencies = false;
    bool csvPoint = false; // amounts in the CSV with a decimal point instead of a comma
    QString savePacket, csv, xlsx, pdf;

    // Reads the arguments (without the program name). On a mistake returns
    // false and puts a Portuguese explanation into `error`.
    static bool parse(const QStringList& args, CompareOptions& out, QString& error);
    static QString usage();
};

} // namespace vx
