#pragma once
// Start-up of the desktop program: the dataset switches, the application
// object, the dialog service and the look, the data module, the main window
// and the message loop, in that order.
namespace vx {

class Startup {
public:
    // Runs the program; returns its exit code.
    static int run(int argc, char** argv);
};

} // namespace vx
