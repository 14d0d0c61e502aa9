// The ledger-account window for the main window, and its demo filling for
// the screenshot tour.
#include "forms/ComparisonWindows.h"
#include "forms/FrmContabilView.h"

#include <QDir>

namespace vx {

QWidget* createFrmContabil(TDM* dataModule, QWidget* parent)
{
    return new FrmContabilView(dataModule, parent);
}

void demoFrmContabil(QWidget* window, const QString& samplesFolder)
{
    auto* view = qobject_cast<FrmContabilView*>(window);
    if (!view)
        return;
    const QDir folder(samplesFolder);
    const QString first = folder.filePath(QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml"));
    const QString second = folder.filePath(QStringLiteral("Balancete_conta_contabil_marco_2024_gerado.xml"));
    if (!QFileInfo::exists(first) || !QFileInfo::exists(second))
        return;
    view->insertFile(QDir::toNativeSeparators(first));
    view->insertFile(QDir::toNativeSeparators(second));
}

} // namespace vx
