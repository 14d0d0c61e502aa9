#pragma once
// One value of a fetched row. Text is UTF-8 (converted from the database's
// WIN1252, fixed-length text without its trailing blanks); numbers and dates
// also come as text for display; blobs are read whole.
#include <cstdint>
#include <string>

namespace vx {

struct FbValue {
    bool isNull = true;
    std::string text;  // every non-blob value as text; text blobs too
    std::string bytes; // binary blobs (and the raw bytes of text blobs)
    std::int64_t integer = 0;
    double real = 0.0;
};

} // namespace vx
