#pragma once
// The heading a grid shows over a column: a column titled with its bare field
// name gets a readable heading ("SALDOINICIAL1" reads "Saldo inicial (1)",
// "NOME_CONTA" reads "Nome da conta"); a long title is broken into two lines
// at the blank nearest its middle, so that it needs no wide column to be read
// whole. The title itself (the field name, as the spreadsheet export heads
// the column) is the heading's tool tip.
#include <QString>
#include <string>

namespace vx {

class ColumnHeading {
public:
    static QString text(const std::string& field, const QString& title);
    static QString toolTip(const QString& title) { return title; }
};

} // namespace vx
