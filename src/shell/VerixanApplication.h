#pragma once
// The application object of the desktop program. Every error that escapes an
// event handler is handed to the application exception handler; the command
// that raised it is abandoned and the message loop goes on.
#include <QApplication>

namespace vx {

class VerixanApplication : public QApplication {
    Q_OBJECT
public:
    VerixanApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Title, style, font and palette of the program, applied to the running
    // application (also used by the tests).
    static void applyLook(QApplication& app);
};

} // namespace vx
