/*
 * Sets the default locale, then tries three folders in turn for Qt's Brazilian catalogue and stops
 * at the first that loads. The folder found is kept in a function-local static for folder() to
 * report.
 */
#include "shell/QtTranslations.h"
#include "shell/UserLocale.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace vx {

namespace {
QString& loadedFrom()
{
    static QString folder;
    return folder;
}
} // namespace

// The date formats are set before the search, so they hold even when this returns false.
bool QtTranslations::install(QCoreApplication& app)
{
    // Dates in the user's formats; a machine without a locale gets the
    // Brazilian ones (the users' own).
    QLocale::setDefault(UserLocale::get());

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&app);
        // Looks for names such as "qtbase_pt_BR.qm", then the less specific "qtbase_pt.qm". The
        // application owns the translator as its parent, so a loaded one stays alive while
        // installed.
        if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            app.installTranslator(translator);
            loadedFrom() = QDir(folder).absolutePath();
            return true;
        }
        delete translator;
    }
    return false;
}

QString QtTranslations::folder()
{
    return loadedFrom();
}

} // namespace vx
