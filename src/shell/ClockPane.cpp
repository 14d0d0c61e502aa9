/*
 * A one-second timer calls tick(), which sets the label to textFor() of the current moment; the
 * date follows the user's locale, the time is fixed to 24-hour form.
 */
#include "shell/ClockPane.h"
#include <QDateTime>
#include "shell/UserLocale.h"

namespace vx {

ClockPane::ClockPane(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    connect(&timer_, &QTimer::timeout, this, &ClockPane::tick);
    timer_.start(1000);
    // Fills the pane at once; the first timeout comes a second later.
    tick();
}

QString ClockPane::textFor(const QDateTime& moment)
{
    QLocale locale = UserLocale::get();
    return locale.toString(moment.date(), locale.dateFormat(QLocale::ShortFormat)) + QLatin1Char(' ')
        + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

void ClockPane::tick()
{
    setText(textFor(QDateTime::currentDateTime()));
}

} // namespace vx
