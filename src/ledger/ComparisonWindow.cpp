/*
 * Looks up the status description in the comparison table, giving empty text when either column is
 * missing or SITUACAO holds only blanks.
 */
#include "ledger/ComparisonWindow.h"

namespace vx {

QString ComparisonWindow::StatusPrint() const
{
    int sit = CdsCompara.fieldIndex("SITUACAO");
    int desc = CdsCompara.fieldIndex("DESCSITUACAO");
    if (sit < 0 || desc < 0)
        return {};
    QString status = QString::fromUtf8(CdsCompara.value(sit).data(), int(CdsCompara.value(sit).size()));
    if (status.trimmed().isEmpty())
        return {};
    return QString::fromUtf8(CdsCompara.value(desc).data(), int(CdsCompara.value(desc).size()));
}

} // namespace vx
