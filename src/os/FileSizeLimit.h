#pragma once
// The largest file this process may write, when the system sets such a limit
// for it (ulimit -f); none on Windows.
#include <cstdint>
#include <optional>

namespace vx::os {

std::optional<std::int64_t> fileSizeLimit();

} // namespace vx::os
