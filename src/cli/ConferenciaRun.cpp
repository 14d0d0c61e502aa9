#include "cli/ConferenciaRun.h"
#include "cli/CliWindow.h"
#include "cli/CompareCommand.h"
#include "core/Errors.h"
#include "reconciliation/ConferenciaReport.h"
#include "reconciliation/TFrmConferencia.h"
#include "report/SpreadsheetExport.h"

namespace vx {

int ConferenciaRun::run(const CompareOptions& o, QTextStream& err)
{
    CliWindow<TFrmConferencia> window;
    window.skipValidation = o.skipValidation;
    window.checkLedgerAhead = !o.skipValidation;
    window.startEmpty();
    window.EdtArq1 = o.file1;
    window.EdtArq2 = o.file2;
    window.BtnOkClick();
    if (!window.completed) {
        err << QStringLiteral("verixduo-compare: a conferência de %1 com %2 foi recusada.").arg(o.file1, o.file2)
            << Qt::endl;
        return CompareCommand::Failure;
    }
    const bool inconsistent = window.ERROR != 0;

    if (o.onlyInconsistencies) {
        window.RadioButton1 = false;
        window.RadioButton2 = true;
        window.RadioButton2Click();
    }
    if (!o.savePacket.isEmpty())
        window.CdsCompara.saveToFile(o.savePacket.toStdString());
    if (!o.csv.isEmpty() || !o.xlsx.isEmpty()) {
        std::vector<ExportColumn> columns;
        for (const GridColumn& c : window.gridColumns())
            columns.push_back({c.field, c.title});
        SpreadsheetExport sheet(window.CdsCompara, std::move(columns));
        if (!o.csv.isEmpty())
            sheet.writeCsv(o.csv);
        if (!o.xlsx.isEmpty()) {
            if (!SpreadsheetExport::xlsxAvailable())
                throw AppError("Este programa foi compilado sem suporte a planilhas XLSX; use --csv.");
            sheet.writeXlsx(o.xlsx);
        }
    }
    if (!o.pdf.isEmpty()) {
        ConferenciaReport report(window);
        report.writePdf(o.pdf);
    }
    return inconsistent ? CompareCommand::Inconsistencies : CompareCommand::NoInconsistency;
}

} // namespace vx
