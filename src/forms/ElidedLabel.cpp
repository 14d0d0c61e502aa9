#include "forms/ElidedLabel.h"
#include <QFontMetrics>
#include <QResizeEvent>

namespace vx {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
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
    return fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, contentsRect().width()));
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
