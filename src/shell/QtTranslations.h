#pragma once
// Qt's own texts (file and print dialogs, the report preview's tool tips,
// "Show Details...") in Brazilian Portuguese, from the translations that
// Qt ships (Debian: qt6-translations-l10n; Windows: the program folder's
// "translations"), and the Brazilian formats for dates wherever Qt shows one
// (the file dialog's "Data de modificação"). The program's own captions are
// set by the program and stay as they are.
class QCoreApplication;
class QString;

namespace vx {

class QtTranslations {
public:
    // Installs the translations into the application; false when none was found.
    static bool install(QCoreApplication& app);
    // The folder the translations were loaded from (empty before install or when none was found).
    static QString folder();
};

} // namespace vx
