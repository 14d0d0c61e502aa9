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

    // How many event deliveries are running inside each other: 1 while the
    // main loop delivers an event at its top level, more while a handler's
    // step lets pending messages run or shows a box. 0 outside any delivery
    // (and with another application object, as in some tests).
    static int deliveryDepth();

    // Title, style, font and palette of the program, applied to the running
    // application (also used by the tests).
    static void applyLook(QApplication& app);
};

} // namespace vx
