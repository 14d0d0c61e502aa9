#pragma once
// A value passed to a prepared statement's parameter. Values are always sent
// as parameters, never pasted into the SQL text.
#include <cstdint>
#include <string>
#include <variant>

namespace vx {

struct FbParam {
    // null, UTF-8 text, integer or floating-point number
    std::variant<std::monostate, std::string, std::int64_t, double> value;

    FbParam() = default;
    FbParam(std::string text)
        : value(std::move(text))
    {}
    FbParam(const char* text)
        : value(std::string(text))
    {}
    FbParam(std::int64_t n)
        : value(n)
    {}
    FbParam(int n)
        : value(static_cast<std::int64_t>(n))
    {}
    FbParam(double d)
        : value(d)
    {}
    static FbParam null() { return {}; }
};

} // namespace vx
