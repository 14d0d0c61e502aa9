#pragma once
// A status-bar pane with the date and time, updated every second.
#include <QLabel>
#include <QTimer>

namespace vx {

class ClockPane : public QLabel {
    Q_OBJECT
public:
    explicit ClockPane(QWidget* parent = nullptr);
    // The text the pane shows for a moment: the user's short date and the time.
    static QString textFor(const QDateTime& moment);

private:
    void tick();
    QTimer timer_;
};

} // namespace vx
