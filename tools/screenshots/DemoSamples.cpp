/*
 * Puts demo files into a comparison window that is already open. The caller's QWidget is cast to
 * the view type the demo is meant for, the two paths are built inside the samples folder, and both
 * are checked before the view is touched. The outcome is therefore both files or none, without any
 * message.
 */
#include "DemoSamples.h"
#include "forms/ComparisonView.h"
#include "forms/FileBox.h"
#include "forms/FrmConferenciaView.h"
#include "forms/FrmContabilView.h"
#include "forms/FrmCorrenteMesView.h"

#include <QDir>
#include <QFileInfo>

namespace vx {

namespace {

void insertPair(ComparisonView* view, const QString& samplesFolder, const QString& first, const QString& second)
{
    // The callers pass the result of qobject_cast straight in, so a window of another type arrives
    // here as null and is ignored.
    if (!view)
        return;
    const QDir folder(samplesFolder);
    const QString firstPath = folder.filePath(first);
    const QString secondPath = folder.filePath(second);
    // Checked before the first insert, so that a view is never left with half a pair.
    if (!QFileInfo::exists(firstPath) || !QFileInfo::exists(secondPath))
        return;
    view->insertFile(QDir::toNativeSeparators(firstPath));
    view->insertFile(QDir::toNativeSeparators(secondPath));
}

} // namespace

void demoFrmContabil(QWidget* window, const QString& samplesFolder)
{
    insertPair(qobject_cast<FrmContabilView*>(window), samplesFolder,
               QStringLiteral("Balancete_conta_contabil_marco_2024_aceito.xml"),
               QStringLiteral("Balancete_conta_contabil_marco_2024_gerado.xml"));
}

void demoFrmCorrenteMes(QWidget* window, const QString& samplesFolder)
{
    insertPair(qobject_cast<FrmCorrenteMesView*>(window), samplesFolder,
               QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml"),
               QStringLiteral("Balancete_conta_corrente_marco_2024_gerado.xml"));
}

void demoFrmConferencia(QWidget* window, const QString& samplesFolder)
{
    auto* view = qobject_cast<FrmConferenciaView*>(window);
    const QDir folder(samplesFolder);
    const QString ledger = folder.filePath(QStringLiteral("Conferencia_balancete_marco_2024_diverge.xml"));
    const QString current = folder.filePath(QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml"));
    if (!view || !QFileInfo::exists(ledger) || !QFileInfo::exists(current))
        return;
    // The current-account path goes into its box first, so it is already there when insertFile
    // takes the ledger file.
    view->currentFileBox()->setText(QDir::toNativeSeparators(current));
    view->insertFile(QDir::toNativeSeparators(ledger));
}

} // namespace vx
