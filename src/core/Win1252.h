#pragma once
// Text in the Windows western code page (WIN1252): the settings files written
// by Windows programs and the text columns of the accounting database use it,
// while the program itself works in Unicode (QString) and UTF-8.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace vx {

class Win1252 {
public:
    // Every byte decodes to one character (the five bytes the code page leaves
    // unassigned decode to the control character of the same number).
    static QString decode(const QByteArray& bytes);
    static QString decode(std::string_view bytes);
    // Characters outside the code page become '?'; `lossless` tells whether
    // every character had a byte.
    static QByteArray encode(const QString& text, bool* lossless = nullptr);
    static bool canEncode(const QString& text);

    // UTF-8 <-> WIN1252 byte strings, for the database layer.
    static std::string toUtf8(std::string_view win1252);
    static std::string fromUtf8(std::string_view utf8, bool* lossless = nullptr);

    // True when the bytes are well-formed UTF-8 (plain ASCII included).
    static bool isValidUtf8(std::string_view bytes);
    // Decodes UTF-8 when the bytes are valid UTF-8, WIN1252 otherwise.
    static QString decodeGuess(std::string_view bytes);
};

} // namespace vx
