/*
 * Lists /dev/zero and a new pipe, which is left out when mkfifo fails, as on a taken name.
 */
#include "support/NonRegularFiles.h"
#include <sys/stat.h>

namespace vx::test {

std::vector<std::string> nonRegularFiles(const QString& folder)
{
    std::vector<std::string> files{"/dev/zero"};
    const std::string fifo = folder.toStdString() + "/canal";
    if (mkfifo(fifo.c_str(), 0600) == 0)
        files.push_back(fifo);
    return files;
}

} // namespace vx::test
