#pragma once
// Where the schema check finds the official schemas: the folder named in
// AUDESP.INI and the base name of each kind of file. The caller hands them
// over; the folder is asked for only when a check needs it, since finding it
// may ask the user to pick one.
#include "data/XsdBaseNames.h"
#include <QString>
#include <functional>
#include <optional>

namespace vx {

struct SchemaPlace {
    std::function<QString()> folder; // empty: no settings to find the schemas by
    // The folder when it is known without asking the user; nothing when
    // `folder` would ask. Empty: it cannot be told without asking.
    std::function<std::optional<QString>()> folderWithoutAsking;
    XsdBaseNames names;

    bool known() const { return bool(folder); }
};

} // namespace vx
