#pragma once
// Paints the edit-type control that holds the keyboard focus (line edits,
// text edits, combo boxes, lists and grids, spin boxes) in every window of
// the application clMoneyGreen, and gives it its own colour back when the
// focus leaves. Controls whose "Tag" property is 99 are left alone.
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace vx {

class FocusColour : public QObject {
    Q_OBJECT
public:
    // Watches the application's focus changes until destroyed.
    explicit FocusColour(QObject* parent = nullptr);
    ~FocusColour() override;

    // The control to paint for a focused widget (the widget itself, or the
    // combo or spin box an inner editor belongs to), or null when the widget
    // is not an edit-type control or is tagged 99.
    static QWidget* target(QWidget* focused);

private:
    void focusChanged(QWidget* old, QWidget* now);
    void paint(QWidget* w);
    void restore();

    QPointer<QWidget> painted_;
    QPalette savedPalette_;
    bool hadOwnPalette_ = false;
};

} // namespace vx
