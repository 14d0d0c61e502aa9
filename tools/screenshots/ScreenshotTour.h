#pragma once
// The screenshot tour: shows the desktop program's windows one after the
// other and saves a PNG picture of each into a folder. Each picture is one
// named step; the built-in steps take the main window, the help dialog, the
// wait dialog, both comparison windows with the demo samples inserted (and
// the first page of their printed analyses), the open-file and the print
// dialogs. Other windows add their own steps with addStep.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QMessageBox;

namespace vx {

class TFrmCompara;

class ScreenshotTour {
public:
    struct Context {
        TFrmCompara& main;
        QString outDir;        // where the pictures go
        QString samplesFolder; // the demo sample files ("exemplos" in the program folder)
        // Saves a picture of `widget` as outDir/<name>.png; false on failure.
        std::function<bool(QWidget* widget, const QString& name)> save;
    };
    using Step = std::function<void(Context&)>;

    // Adds a step run after the built-in ones, in the order added.
    static void addStep(const QString& name, Step step);

    explicit ScreenshotTour(TFrmCompara& main, const QString& outDir);

    // Runs every step. A step that fails is reported on standard error and
    // the tour goes on. Returns the number of failed steps.
    int run();

    // Takes the picture of a message box shown during the current step.
    void messageShown(QMessageBox& box);

    // Lets the windows settle (layouts, first paints) before a picture.
    static void settle(int milliseconds = 150);

    QStringList saved; // files written, in order

private:
    bool save(QWidget* widget, const QString& name);
    TFrmCompara& main_;
    QString outDir_;
    QString currentStep_;
    int messageCount_ = 0;
};

} // namespace vx
