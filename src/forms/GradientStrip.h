#pragma once
// A strip painted with a vertical gradient, optionally carrying a caption in
// white bold text: the title strips of the comparison windows.
#include <QColor>
#include <QWidget>

namespace vx {

class GradientStrip : public QWidget {
    Q_OBJECT
public:
    GradientStrip(const QString& caption, const QFont& captionFont, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    QColor topColour() const { return top_; }
    QColor bottomColour() const { return bottom_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor top_{83, 166, 167};
    QColor bottom_{64, 128, 128};
};

} // namespace vx
