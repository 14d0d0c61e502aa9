#include "forms/ElidedLabel.h"
#include <QFontMetrics>
#include <QResizeEvent>
#include <QStringList>

namespace vx {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    full_ = text;
    setToolTip(text);
    refresh();
}

QString ElidedLabel::shownText() const
{
    // Each line is cut on its own: the strip may carry a second line (the
    // keys a file repeats).
    QStringList lines = full_.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, contentsRect().width()));
    return lines.join(QLatin1Char('\n'));
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::refresh()
{
    const QString shown = shownText();
    if (text() != shown)
        setText(shown);
}

} // namespace vx
