// The command-line comparison: the same reading, merge and analysis as the
// windows, for scheduled checks and scripts. Exit status as diff's: 0 no
// inconsistency, 1 inconsistencies found, 2 a file was rejected or an error.
#include "cli/CommandEnding.h"
#include "cli/CompareCommand.h"
#include "cli/CompareOptions.h"
#include "os/DrawingPlatform.h"
#include "os/EndingRequests.h"
#include "os/Environment.h"
#include "os/FaultExit.h"
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    vx::CommandEnding::start();
    // A fault nothing catches must not end the run with a status a script
    // could read as a comparison's outcome.
    vx::os::FaultExit::install(vx::CompareCommand::Failure,
                               "verixduo-compare: erro interno do programa; a comparação não terminou e não tem "
                               "resultado.");
    // The report is drawn without a screen, with the system's fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", vx::os::drawingPlatform());
    // A reader of standard error that went away (`2>&1 | head -n1`) must not
    // end the run before its outputs are written: a failed write is ignored.
    vx::os::EndingRequests::keepRunningWhenOutputCloses();
    // Qt warns on standard error when the user's runtime folder is not named;
    // standard error carries the program's messages, so give it the folder it
    // would pick anyway.
    vx::os::provideUserRuntimeFolder();
    // Only the PDF report draws: without it, the program does without the
    // graphical part of Qt and the memory it takes.
    const bool drawsReport =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--pdf") == 0; });
    const std::unique_ptr<QCoreApplication> app =
        drawsReport ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verixan"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    vx::CompareOptions options;
    QString error;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (!vx::CompareOptions::parse(args, options, error)) {
        err << "verixduo-compare: " << error << Qt::endl << Qt::endl << vx::CompareOptions::usage();
        return 2;
    }
    if (options.action == vx::CompareOptions::Action::Help) {
        out << vx::CompareOptions::usage();
        return 0;
    }
    if (options.action == vx::CompareOptions::Action::Version) {
        out << "verixduo-compare (Verixan) " << VERIXAN_VERSION << Qt::endl;
        return 0;
    }
    vx::CompareCommand command(options, out, err);
    return command.run();
}
