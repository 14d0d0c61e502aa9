#pragma once
// One of the five command buttons of a comparison window: 120 x 43 pixels,
// picture and caption, hand cursor, light face colour, a gold frame while the
// pointer is over it and a blue one while it has the focus. Carries Tag 99 so
// that the application-wide look leaves it alone.
#include <QPushButton>

namespace vx {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& objectName, const QString& caption, const QIcon& icon, QWidget* parent = nullptr);
};

} // namespace vx
