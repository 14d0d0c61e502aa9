#pragma once
// Column widths given in pixels for the font the windows were designed in
// (Tahoma 8 pt on a 96-dpi screen), turned into widths for the font in use:
// scaled by how much wider its characters are, so the same text fits (a
// nine-digit account code, a TAG). Never narrower than designed.
class QFont;

namespace vx {

class DesignedWidths {
public:
    // How much wider than the designed font the font is (at least 1).
    static double scale(const QFont& font);
    // A designed width for the font (0 stays 0: no width set).
    static int scaled(int designedPixels, const QFont& font);

    // The designed font's width of the ten digits, in pixels.
    static constexpr double kDesignedDigitsWidth = 60.0;
};

} // namespace vx
