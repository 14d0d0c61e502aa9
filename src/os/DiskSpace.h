#pragma once
// The room left on the disk of a folder, for what the user may write there.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vx::os {

// Bytes free for this user on the disk that holds `folder`; a folder not
// made yet is asked of its nearest existing parent. Nothing when the system
// does not say.
std::optional<std::uintmax_t> freeBytes(const std::filesystem::path& folder);

} // namespace vx::os
