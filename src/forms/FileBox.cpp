/*
 * Lets a line edit take an XML file by drag and drop or through a browse icon. The enter, move and
 * drop handlers put the same question to droppedXmlPath, so the cursor shown while dragging agrees
 * with what the drop will do. A click on the icon just emits browseClicked; the receiver supplies
 * the text.
 */
#include "forms/FileBox.h"
#include "forms/ButtonIcons.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vx {

FileBox::FileBox(QWidget* parent)
    : QLineEdit(parent)
{
    setAcceptDrops(true);
    QAction* browse = addAction(ButtonIcons::browse(), QLineEdit::TrailingPosition);
    browse->setToolTip(QStringLiteral("Procurar arquivo XML"));
    browse->setObjectName(QStringLiteral("EdtArq1Browse"));
    connect(browse, &QAction::triggered, this, &FileBox::browseClicked);
}

QString FileBox::droppedXmlPath(const QList<QUrl>& urls)
{
    // The size test stands first because front() on an empty list is undefined.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    QString path = urls.front().toLocalFile();
    if (!path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        return {};
    return QDir::toNativeSeparators(path);
}

void FileBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && !droppedXmlPath(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls() && !droppedXmlPath(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileBox::dropEvent(QDropEvent* event)
{
    QString path = event->mimeData()->hasUrls() ? droppedXmlPath(event->mimeData()->urls()) : QString();
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    // Replaces the whole text, where QLineEdit's own drop would insert at the cursor.
    setText(path);
    event->acceptProposedAction();
}

} // namespace vx
