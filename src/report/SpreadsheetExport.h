#pragma once
// Exports the rows of a comparison table as the grid shows them (order and
// filter applied) to a spreadsheet: XLSX (frozen header row, column widths,
// marked rows in red with white text, amounts that are numbers as number
// cells with two decimals, every other value as the text the files wrote) or
// CSV (UTF-8 with a byte-order mark, semicolons, CRLF; amounts with a decimal
// comma by default, so that a spreadsheet in Portuguese reads them as
// numbers). The row status and its description are always the last two
// columns. Numbers are written the same whatever the process locale.
//
// Files are written beside the target and put in its place only when
// complete; a failure leaves any earlier file untouched and raises an AppError
// with a Portuguese message.
//
// The rows are written as a long step on a worker (LongStep), their count
// shown in the wait dialog ("Exportando: 1.234 de 5.000 linhas (24%)"); a
// "Cancelar" pressed there stops the writing with OperationCancelled, no
// file written and an earlier one untouched. The table is read on the
// worker: nothing may change it until the export returns.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class LongStep;
class MemTable;

struct ExportColumn {
    std::string field;   // field of the table
    QString title;       // column heading
    bool amount = false; // an amount: a number cell, or a decimal comma in the CSV, when it is a plain number
};

class SpreadsheetExport {
public:
    SpreadsheetExport(const MemTable& table, std::vector<ExportColumn> columns);

    void writeXlsx(const QString& path, const QString& sheetName = QStringLiteral("Analise")) const;
    // How the CSV writes the amounts that are plain decimal numbers; every
    // other value is written as it is.
    enum class CsvDecimal { Comma, Point };
    void writeCsv(const QString& path, CsvDecimal decimal = CsvDecimal::Comma) const;

    // False when the program was built without the XLSX writer.
    static bool xlsxAvailable();

    // The columns written: those given, then the status and its description
    // (unless given already). Raises DatasetError for a field the table lacks.
    struct ResolvedColumn {
        int field;
        QString title;
        bool amount = false;
    };
    std::vector<ResolvedColumn> resolvedColumns() const;

    // The number an amount's text holds when it is one as the files write
    // them ("-1234.56"); nothing otherwise.
    static std::optional<double> amountValue(std::string_view text);
    // An amount's text for the CSV: a plain decimal number ("-1234.56") with
    // the decimal separator asked for; anything else unchanged.
    static std::string csvAmount(std::string_view text, CsvDecimal decimal);

    // One CSV field, quoted when it holds a separator, a quote or a line break.
    static QByteArray csvField(const QByteArray& utf8);

private:
    // The writing itself, inside the step.
    void writeCsvRows(const QString& path, CsvDecimal decimal, const std::vector<ResolvedColumn>& columns, int rows,
                      LongStep& step) const;
    void writeXlsxRows(const QString& path, const QString& sheetName, const std::vector<ResolvedColumn>& columns,
                       int rows, LongStep& step) const;

    const MemTable& table_;
    std::vector<ExportColumn> columns_;
};

} // namespace vx
