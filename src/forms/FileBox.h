#pragma once
// The file box: a text box for the path of the XML file to insert, with a
// browse button at its right end. An XML file dragged from the desktop onto it
// fills it with the file's path; other drops are refused.
#include <QLineEdit>

namespace vx {

class FileBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FileBox(QWidget* parent = nullptr);

    // The path a drop of these URLs would put in the box; empty when the drop
    // is not one local file ending in ".xml" (any letter case).
    static QString droppedXmlPath(const QList<QUrl>& urls);

signals:
    void browseClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace vx
