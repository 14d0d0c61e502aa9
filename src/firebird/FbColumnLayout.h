#pragma once
// Where and how one result column sits in the fetched message, read once from
// the statement's output description so that decoding a row does not ask the
// client library for it again column by column. Internal to the Firebird layer.
#include <memory>
#include <vector>

namespace vx {

struct FbColumnLayout {
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned type = 0; // SQL type without the nullable bit
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    int subType = 0;

    using List = std::shared_ptr<const std::vector<FbColumnLayout>>;
};

} // namespace vx
