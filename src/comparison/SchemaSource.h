#pragma once
// Where the schema check finds the official schemas for the files of the
// comparison: the folder and the base name of each kind of file.
#include "validation/SchemaPlace.h"

namespace vx {

class SchemaSource {
public:
    virtual ~SchemaSource();

    // The place as it is now: the base names follow the working year.
    virtual SchemaPlace place() const = 0;
};

} // namespace vx
