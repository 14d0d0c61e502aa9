#pragma once
// Cutting pieces out of an error message. Positions count characters from 1,
// the way the message rules are written:
//  - a piece that starts before the first character starts at the first;
//  - a start past the end, a zero or a negative length give an empty text;
//  - a length that runs past the end stops at the end;
//  - a scan "up to" a character also stops at the end of the text.
// Upper- and lower-casing work character by character, so a position found in
// the cased text is the same position in the original (no character grows into
// two, as "ß" would with full Unicode casing).
#include <QString>

namespace vx {

class MessageText {
public:
    // The piece at `start`, `length` characters long (see the rules above).
    static QString copy(const QString& text, qint64 start, qint64 length);
    // The piece from `start` to the end.
    static QString from(const QString& text, qint64 start);
    // 1-based position of the first `needle` (0 when absent).
    static qint64 pos(const QString& needle, const QString& text);
    // As pos, searching from position `start` on (start before 1 counts as 1).
    static qint64 posFrom(const QString& needle, const QString& text, qint64 start);
    // The characters from `start` up to, not including, the next `stop`
    // (or up to the end).
    static QString upTo(const QString& text, qint64 start, QChar stop);
    static QString upper(const QString& text);
    static QString lower(const QString& text);
    // Removes blanks and control characters (code <= 32) from both ends.
    static QString trim(const QString& text);
};

} // namespace vx
