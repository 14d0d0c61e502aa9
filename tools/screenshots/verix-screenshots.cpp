// Takes the pictures of the desktop program's windows (scripts/screenshots.sh):
//
//   verix-screenshots [--pasta-programa PASTA] PASTA_DAS_IMAGENS
//
// Starts as the program does, on the installation in PASTA (the data module,
// the main window), then runs the screenshot tour into PASTA_DAS_IMAGENS and
// ends, listing the pictures written. Nobody is there to answer: every message
// box is pictured and answered with its default. Exit code 0 when every
// picture was written, 1 otherwise, 2 for a bad command line.
#include "ScreenshotOptions.h"
#include "ScreenshotTour.h"
#include "core/ProgramFolder.h"
#include "data/DatasetRules.h"
#include "dialogs/DialogService.h"
#include "shell/FocusColour.h"
#include "shell/FrmCompara.h"
#include "shell/MainSession.h"
#include "shell/QtDialogService.h"
#include "shell/Startup.h"
#include "shell/VerixanApplication.h"

#include <QMessageBox>
#include <cstdio>
#include <memory>

using namespace vx;

namespace {

void report(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    Startup::useBrazilianDatesWithoutLocale();
    VerixanApplication app(argc, argv);

    const ScreenshotOptions options = ScreenshotOptions::parse(QCoreApplication::arguments());
    if (!options.ok()) {
        report(options.error);
        return 2;
    }
    DatasetRules::readCommandLine(QStringList{QCoreApplication::arguments().value(0)}); // no dataset switches
    if (!options.programFolder.isEmpty())
        ProgramFolder::setOverride(options.programFolder);

    QtDialogService service;
    DialogServiceScope installed(service);
    FocusColour focusColour;

    std::unique_ptr<ScreenshotTour> tour;
    service.setUnattended([&tour](QMessageBox& box) {
        if (tour)
            tour->messageShown(box);
    });
    MainSession session;
    if (!session.open())
        return 1;
    if (service.applicationEndRequested()) {
        report(QStringLiteral("O programa terminou ao iniciar; nenhuma imagem foi gravada."));
        return 1;
    }

    TFrmCompara& main = session.mainWindow();
    tour = std::make_unique<ScreenshotTour>(main, options.outDir);
    main.resize(1084, 760);
    main.show();
    return tour->run() == 0 ? 0 : 1;
}
