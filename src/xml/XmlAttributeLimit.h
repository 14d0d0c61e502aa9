#pragma once
// Refuses an element with an absurd number of attributes before libxml2
// parses it: the parser checks each attribute of a start tag against all the
// ones before it, so one element with 400,000 attributes keeps it busy for a
// minute. AUDESP records have a handful; the limit is far above any real
// file. The file's bytes are looked at as they are read, ahead of the parser,
// so the refusal comes before the parser has seen the element.
//
// Only the markup is followed (start and end tags, comments, CDATA sections,
// processing instructions, the document-type declaration), in single-byte
// encodings and UTF-8 as in UTF-16; attributes are counted by the equals
// signs of a start tag outside its quoted values.
#include <cstddef>
#include <string>

namespace vx {

class XmlAttributeLimit {
public:
    static constexpr int kMaxAttributes = 256;

    // Looks at the next `size` bytes of the file; raises an AppError naming
    // the element and its line when a start tag has more attributes than the
    // limit.
    void scan(const char* data, size_t size);

private:
    enum class State {
        Text,
        Open,
        Bang,
        BangDash,
        Comment,
        CData,
        Pi,
        EndTag,
        Name,
        Attributes,
        Doctype,
    };
    enum class Width { Unknown, One, Utf16Le, Utf16Be };

    void scanUnits(const char* units, size_t size);
    void scanMarkup(char c);
    void detectWidth(const char* data, size_t size);
    [[noreturn]] void refuse(long long line) const;

    Width width_ = Width::Unknown;
    char leftover_ = 0; // the first byte of a UTF-16 unit split between two reads
    bool hasLeftover_ = false;
    std::string projected_; // UTF-16 units as single bytes (markup characters kept)

    State state_ = State::Text;
    State afterInner_ = State::Text; // where a comment or instruction inside the DOCTYPE returns
    char quote_ = 0;
    int run_ = 0; // dashes, brackets or question marks just seen, by state
    int bracketDepth_ = 0;
    int attributes_ = 0;
    long long line_ = 1;
    long long tagLine_ = 1; // of a start tag begun in an earlier piece
    std::string name_;
};

} // namespace vx
