/*
 * Gives the edit widget that has the focus a coloured background and returns its former palette
 * when the focus moves on. focusChanged() maps the focused widget to the one to colour with
 * target(), then calls restore() and paint(). One widget at a time is coloured, and its saved
 * palette lives in members that paint() overwrites.
 */
#include "shell/FocusColour.h"
#include "shell/ShellPictures.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vx {

namespace {

bool taggedToSkip(const QWidget* w)
{
    QVariant tag = w->property("Tag");
    // A widget without the property is not skipped.
    return tag.isValid() && tag.toInt() == 99;
}

bool isEditType(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

FocusColour::FocusColour(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusColour::focusChanged);
}

FocusColour::~FocusColour()
{
    restore();
}

QWidget* FocusColour::target(QWidget* focused)
{
    if (!focused)
        return nullptr;
    QWidget* w = focused;
    // The editor inside a combo box or spin box stands for its owner.
    if (QWidget* parent = w->parentWidget())
        if (qobject_cast<QLineEdit*>(w)
            && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
            w = parent;
    if (!isEditType(w) || taggedToSkip(w))
        return nullptr;
    return w;
}

void FocusColour::focusChanged(QWidget*, QWidget* now)
{
    QWidget* w = target(now);
    // Moving between a combo box and its inner editor leads to the same target, so the colour
    // stays.
    if (w == painted_.data())
        return;
    // Must come before paint(), which would otherwise overwrite the saved palette of the widget
    // still coloured.
    restore();
    if (w)
        paint(w);
}

void FocusColour::paint(QWidget* w)
{
    // Read before setPalette() below, because that call sets this very attribute.
    hadOwnPalette_ = w->testAttribute(Qt::WA_SetPalette);
    savedPalette_ = w->palette();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, QPalette::Base, ShellPictures::moneyGreen());
    pal.setColor(QPalette::Inactive, QPalette::Base, ShellPictures::moneyGreen());
    // A combo box without an editor is drawn as a button.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
        pal.setColor(QPalette::Active, QPalette::Button, ShellPictures::moneyGreen());
        pal.setColor(QPalette::Inactive, QPalette::Button, ShellPictures::moneyGreen());
    }
    w->setPalette(pal);
    painted_ = w;
}

void FocusColour::restore()
{
    if (QWidget* w = painted_.data())
        w->setPalette(hadOwnPalette_ ? savedPalette_ : QPalette());
    painted_.clear();
}

} // namespace vx
