#pragma once
// The pictures of the shell's windows, drawn in code so that the program
// carries no image files: the header banner and emblem, the exit button's
// glyph, the toolbar images and the wait dialog's picture.
#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace vx {

class ShellPictures {
public:
    // clMoneyGreen: the focus colour and the wait dialog's background.
    static QColor moneyGreen() { return QColor(192, 220, 192); }
    // The header band's teal.
    static QColor teal() { return QColor(0, 128, 128); }

    static QPixmap banner(int width, int height); // black banner with the program's name
    static QPixmap emblem(int size);              // small emblem beside the exit button
    static QIcon exitGlyph();                     // white "power" sign
    // Toolbar images, 32 x 32: 0 = comparison of two files, 1 = help.
    static QIcon toolbarImage(int index);
    static QPixmap waitPicture(int width, int height); // hourglass of the wait dialog
};

} // namespace vx
