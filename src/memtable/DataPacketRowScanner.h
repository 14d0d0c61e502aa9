#pragma once
// Reads the ROW elements of a data packet's ROWDATA section straight from its
// UTF-8 bytes, for the plain form that packets are written in: empty ROW
// elements whose attributes are plain names with quoted values, values
// holding only text, the predefined entities and character references, rows
// apart by blanks. It hands each row over as the XML parser's start-element
// callback would, and stops at the "</ROWDATA" that ends the rows.
//
// Anything outside that form (a comment, text, a ROW with content, a name
// with a prefix, a value with a raw line break or tab, another reference, a
// repeated attribute, bytes that are not UTF-8 or not XML characters) makes
// it give up, so that the caller reads the whole packet with the XML parser,
// which reports or accepts it exactly as before.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

class DataPacketRowScanner {
public:
    // The row's attributes five pointers each, as libxml2's SAX2 gives them:
    // name, prefix (null), namespace (null), start and end of the value.
    // Returning false stops the scan.
    using RowHandler = std::function<bool(int count, const unsigned char** attributes)>;

    static constexpr std::size_t gaveUp = std::string_view::npos;

    // `text` starts right after the ROWDATA start tag. Returns the offset in
    // `text` of the "</ROWDATA" that ends the rows, or gaveUp.
    std::size_t scan(std::string_view text, const RowHandler& row);

private:
    struct Value {
        std::size_t name; // interned name
        bool decoded;     // in decoded_ (offsets) or in the packet (pointers)
        const char* begin;
        const char* end;
        std::size_t from, to;
    };

    // The name's number; rows usually list their values in the same places,
    // so the name met last at the same place is tried first.
    std::size_t intern(std::string_view name, std::size_t place);
    // Appends the value with its references replaced; false when a reference
    // is not one of the plain ones or names no XML character.
    bool decode(std::string_view raw);

    std::unordered_map<std::string, std::size_t> ids_;
    std::vector<std::string_view> names_; // the map's keys, which stay in place
    std::vector<std::size_t> byPlace_;    // per place in a row: the name met there last (+1)
    std::vector<std::size_t> lastRow_;    // per name: the last row it appeared in
    std::vector<Value> values_;
    std::vector<const unsigned char*> attributes_;
    std::string decoded_;
};

} // namespace vx
