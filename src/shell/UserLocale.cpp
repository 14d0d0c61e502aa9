/*
 * Asks the system on each call and replaces only the C locale.
 */
#include "shell/UserLocale.h"

namespace vx {

QLocale UserLocale::get()
{
    QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return system;
}

} // namespace vx
