#pragma once
// Small text rules shared by the readings of both comparison windows:
// ASCII upper-casing of element names, cutting UTF-8 text to a number of
// characters, and reading whole numbers with a Portuguese error message.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

class TextRules {
public:
    // Upper-cases the ASCII letters only; other bytes stay as they are.
    static std::string asciiUpper(std::string_view text);
    // Whether asciiUpper(text) == upper, without building the upper-cased copy
    // (the readings compare every element name of a file this way, most of
    // them with names of another length: that test is inline).
    static bool isUpper(std::string_view text, std::string_view upper)
    {
        return text.size() == upper.size() && sameUpper(text, upper);
    }
    // The first `count` characters (code points) of a UTF-8 text.
    static std::string_view utf8Left(std::string_view text, int count);
    // Reads a whole number in 32-bit range, blanks around it allowed.
    // Raises ConversionError naming `what` when the text is not one.
    static int32_t toInteger(std::string_view text, std::string_view what);
    // As toInteger, but empty text gives an empty result (a null field).
    static std::string integerOrEmpty(std::string_view text, std::string_view what);
    // A code written with at least two digits: "7" -> "07", "-7" -> "-07".
    static std::string twoDigitCode(std::string_view text, std::string_view what);

private:
    // isUpper for texts of the same length; inline too, as most names differ
    // from the one asked for at their first letter.
    static bool sameUpper(std::string_view text, std::string_view upper)
    {
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            if (c != upper[i])
                return false;
        }
        return true;
    }
};

} // namespace vx
