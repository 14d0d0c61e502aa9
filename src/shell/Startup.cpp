#include "shell/Startup.h"
#include "core/ProgramFolder.h"
#include "data/DatasetRules.h"
#include "dialogs/DialogService.h"
#include "shell/EndingOnMainLoop.h"
#include "shell/FocusColour.h"
#include "shell/FrmCompara.h"
#include "shell/MainSession.h"
#include "shell/QtDialogService.h"
#include "shell/ShellOptions.h"
#include "shell/VerixanApplication.h"
#include <cstdio>
#include <memory>

namespace vx {

void Startup::useBrazilianDatesWithoutLocale()
{
    // Qt's dialogs write dates in the system's formats; a machine without a
    // locale set (the "C" locale) gets the Brazilian ones, as the program's
    // own dates do. Only the dates: numbers keep their reading everywhere.
    const QByteArray all = qgetenv("LC_ALL"), time = qgetenv("LC_TIME"), lang = qgetenv("LANG");
    auto unset = [](const QByteArray& v) { return v.isEmpty() || v == "C" || v == "POSIX" || v.startsWith("C."); };
    if (unset(all) && unset(time) && unset(lang))
        qputenv("LC_TIME", "pt_BR.UTF-8");
}

int Startup::run(int argc, char** argv)
{
    useBrazilianDatesWithoutLocale();
    VerixanApplication app(argc, argv);
    EndingOnMainLoop ending;

    ShellOptions options = ShellOptions::parse(QCoreApplication::arguments());
    if (!options.ok()) {
        std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    // The "design" / "ignorapk" switches keep their positions once the
    // toolkit's and our own options are taken out.
    DatasetRules::readCommandLine(options.remaining);
    if (!options.programFolder.isEmpty())
        ProgramFolder::setOverride(options.programFolder);

    QtDialogService service;
    DialogServiceScope installed(service);
    FocusColour focusColour;

    MainSession session;
    if (!session.open())
        return 1;
    // An end asked for during start-up (a failed connection) is honoured
    // before the main window ever shows.
    if (service.applicationEndRequested())
        return 0;

    session.mainWindow().showMaximized();
    const int status = app.exec();
    // The main loop may have been left otherwise meanwhile (Qt leaves it at
    // the session's end too): a request to end gives the status.
    return ending.requested() != 0 ? ending.requested() : status;
}

} // namespace vx
