#pragma once
// A one-line label that never cuts its text through a letter: when the text
// is wider than the label, its end is replaced by "…" and the whole text is
// the label's tool tip.
#include <QLabel>

namespace vx {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    // The text as the label's width lets it show.
    QString shownText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    QString full_;
};

} // namespace vx
