#pragma once
// Whether a folder is one only this user can change: a real folder (not a
// link to one elsewhere), his own, that neither his group nor others may
// write to. A folder of his that others may write to is made private first.
// On Windows a folder under the user's profile is his by the rights it
// inherits: a real folder there is taken as private.
#include <filesystem>

namespace vx::os {

bool keepFolderPrivate(const std::filesystem::path& folder);

} // namespace vx::os
