#include "shell/VerixanApplication.h"
#include "errors/TfrmAppException.h"
#include <QFontDatabase>
#include <QStyleFactory>

namespace vx {

VerixanApplication::VerixanApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    applyLook(*this);
}

bool VerixanApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
    return false;
}

void VerixanApplication::applyLook(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Verixan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Verixan"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    app.setFont(font);
}

} // namespace vx
