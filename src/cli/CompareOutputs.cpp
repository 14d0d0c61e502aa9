/*
 * Writes the outputs asked for in a fixed order: saved table, CSV, XLSX, PDF. The row filter is
 * applied first because the later steps work on the same session. Each output has its own
 * OutputBeingWritten scope, so a request to end that arrives during the CSV takes effect once the
 * CSV is done, before the XLSX starts.
 */
#include "cli/CompareOutputs.h"
#include "cli/CommandEnding.h"
#include "comparison/ComparisonSession.h"
#include "core/Errors.h"
#include "report/SpreadsheetExport.h"

namespace vx {

void CompareOutputs::write(ComparisonSession& window, const CompareOptions& o,
                           const std::function<void(const QString& pdf)>& writePdf)
{
    if (o.onlyInconsistencies)
        window.showOnlyInconsistencies(true);
    if (!o.savePacket.isEmpty()) {
        // The saved analysis says which files it compares, as the window's does.
        window.storeFilesInTable(QDateTime::currentDateTime());
        // Declared before the save so that its destructor runs after it, also when the save
        // throws.
        const CommandEnding::OutputBeingWritten writing;
        window.CdsCompara.saveToFile(o.savePacket.toStdString());
    }
    if (!o.csv.isEmpty() || !o.xlsx.isEmpty()) {
        std::vector<ExportColumn> columns;
        for (const GridColumn& c : window.gridColumns())
            columns.push_back({c.field, c.title, c.amount});
        SpreadsheetExport sheet(window.CdsCompara, std::move(columns));
        if (!o.csv.isEmpty()) {
            const CommandEnding::OutputBeingWritten writing;
            sheet.writeCsv(o.csv,
                           o.csvPoint ? SpreadsheetExport::CsvDecimal::Point : SpreadsheetExport::CsvDecimal::Comma);
        }
        if (!o.xlsx.isEmpty()) {
            // Checked only here, so a saved table or CSV also asked for is already written when
            // this error is thrown.
            if (!SpreadsheetExport::xlsxAvailable())
                throw AppError("Este programa foi compilado sem suporte a planilhas XLSX; use --csv.");
            const CommandEnding::OutputBeingWritten writing;
            sheet.writeXlsx(o.xlsx);
        }
    }
    if (!o.pdf.isEmpty()) {
        const CommandEnding::OutputBeingWritten writing;
        writePdf(o.pdf);
    }
}

} // namespace vx
