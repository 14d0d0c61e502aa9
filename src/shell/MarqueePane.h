#pragma once
// A status-bar pane whose text scrolls from right to left, over and over.
#include <QString>
#include <QTimer>
#include <QWidget>

namespace vx {

class MarqueePane : public QWidget {
    Q_OBJECT
public:
    explicit MarqueePane(const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    QString text_;
    QTimer timer_;
    int offset_ = 0;
    bool started_ = false;
};

} // namespace vx
