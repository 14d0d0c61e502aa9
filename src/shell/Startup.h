#pragma once
// Start-up of the desktop program: the dataset switches, the application
// object, the dialog service and the look, the data module, the main window
// and the message loop, in that order.
namespace vx {

class Startup {
public:
    // Runs the program; returns its exit code.
    static int run(int argc, char** argv);
    // Before the application object: on a machine without a locale, dates
    // take the Brazilian formats. Tools that show the program's windows call
    // it too, so that they look as they do in the program.
    static void useBrazilianDatesWithoutLocale();
};

} // namespace vx
