#pragma once
// Small helpers for UTF-8 text as the table stores it: counting and cutting by
// characters (code points), checking that bytes are valid UTF-8, and turning
// Windows-1252 bytes into UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

class Utf8Text {
public:
    // The leading part of `text` that holds at most `chars` characters. A byte
    // that does not start a valid sequence counts as one character, so the cut
    // never splits a character and never runs past the end.
    static std::string_view cutToChars(std::string_view text, std::size_t chars);

    // Number of characters; a byte outside a valid sequence counts as one.
    static std::size_t charCount(std::string_view text);

    // True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
    static bool isValid(std::string_view text);

    // Offset of the first byte that does not start a valid sequence (npos when
    // the text is valid).
    static std::size_t firstInvalid(std::string_view text);

    // True when the text holds at least one valid sequence of two or more
    // bytes (a sign that it was written as UTF-8).
    static bool hasMultiByteSequence(std::string_view text);

    // Offset of the first of the five bytes that have no character in
    // Windows-1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D), or npos.
    static std::size_t firstWithoutWin1252Character(std::string_view bytes);

    // Converts Windows-1252 bytes (the usual 8-bit code page of the platform's
    // own files) to UTF-8. Bytes without a character in that code page keep
    // their value as a code point.
    static std::string fromWin1252(std::string_view bytes);

    // Appends the UTF-8 bytes of one code point (at most U+10FFFF).
    static void append(std::string& out, char32_t codePoint);

private:
    // Length of the valid sequence starting at `p`, or 0 when it is not valid.
    static std::size_t sequenceLength(const unsigned char* p, std::size_t left);
};

} // namespace vx
