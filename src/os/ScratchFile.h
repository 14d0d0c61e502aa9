#pragma once
// An unnamed temporary file, for data the program keeps on disk for a while
// instead of in memory: it is made in the system's temporary folder, no other
// program can open it by name, and it is gone once closed, or when the
// program ends in any way. The temporary folder is TMPDIR's, else /tmp; on
// Windows the system's (%TEMP%).
#include <cstdio>
#include <memory>

namespace vx::os {

class ScratchFile {
public:
    struct Closer {
        void operator()(std::FILE* f) const
        {
            if (f)
                std::fclose(f);
        }
    };
    using Handle = std::unique_ptr<std::FILE, Closer>;

    // Open for reading and writing, binary; null when no such file can be
    // made (no temporary folder, no room, no right to write there).
    static Handle open();
};

} // namespace vx::os
