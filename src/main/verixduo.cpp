// The desktop program. Start-up lives in shell/Startup.
#include "core/HeapTuning.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    vx::HeapTuning::returnLargeBlocksToSystem();
    return vx::Startup::run(argc, argv);
}
