/*
 * Sets the button's whole look once, at construction, through fixed sizes and a style sheet. Among
 * style rules of equal weight the later one wins, so a focused button under the pointer has the
 * blue frame, not the gold one.
 */
#include "forms/CommandButton.h"

namespace vx {

CommandButton::CommandButton(const QString& objectName, const QString& caption, const QIcon& icon, QWidget* parent)
    : QPushButton(icon, caption, parent)
{
    setObjectName(objectName);
    // The fixed size keeps a layout from stretching or shrinking the button.
    setFixedSize(120, 43);
    setIconSize(QSize(20, 20));
    setCursor(Qt::PointingHandCursor);
    setProperty("Tag", 99);
    // Face RGB 244,244,240; hot-track RGB 255,199,60; highlight RGB 106,141,244.
    setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(244,244,240); color: black;"
                                 " border: 1px solid rgb(160,160,150); border-radius: 3px; padding: 2px 2px; }"
                                 "QPushButton:hover { border: 2px solid rgb(255,199,60); }"
                                 "QPushButton:focus { border: 2px solid rgb(106,141,244); }"
                                 "QPushButton:pressed { background-color: rgb(106,141,244); color: white; }"
                                 "QPushButton:disabled { color: rgb(150,150,150); }"));
}

} // namespace vx
