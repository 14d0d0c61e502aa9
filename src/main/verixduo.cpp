// The desktop program. Start-up lives in shell/Startup.
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    return vx::Startup::run(argc, argv);
}
