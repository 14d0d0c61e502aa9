#pragma once
// Finds the next comparison row that matches what the user typed: an account
// code (the code starts with the text), or part of the account name or of the
// identity text; letter case and accents are ignored ("credito" finds
// "Crédito"). The search starts after the current row, goes on from the top
// after the last row, and looks only at the rows shown.
#include <QString>
#include <functional>
#include <vector>

namespace vx {

class MemTable;

class RowFinder {
public:
    // `codeField` is the account code ("CONTACONTABIL" or "CONTA"); the name
    // ("NOME_CONPLA") and the identity ("CORRENTE") are used when the table has them.
    RowFinder(const MemTable& table, const char* codeField);

    // Whether the row shown at `viewIndex` matches `text` (blanks around it ignored).
    bool matches(int viewIndex, const QString& text) const;

    // Position (0 .. count-1) of the next matching row after `current`
    // (-1: start at the top), wrapping around; -1 when none matches or the
    // text is blank. `viewIndexOf` turns a position into the table's view
    // index (the grid may hide rows the table shows).
    int next(const QString& text, int current, int count, const std::function<int(int)>& viewIndexOf) const;
    // The same over every row the table shows.
    int next(const QString& text, int current) const;

private:
    const MemTable& table_;
    const char* codeField_;
};

} // namespace vx
