#include "shell/VerixanApplication.h"
#include "errors/TfrmAppException.h"
#include "shell/QtTranslations.h"
#include <QFontDatabase>
#include <QStyleFactory>

namespace vx {

VerixanApplication::VerixanApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    applyLook(*this);
    QtTranslations::install(*this);
}

namespace {
int g_depth = 0;

struct DeliveryCounted {
    DeliveryCounted() { ++g_depth; }
    ~DeliveryCounted() { --g_depth; }
};
} // namespace

int VerixanApplication::deliveryDepth()
{
    return g_depth;
}

bool VerixanApplication::notify(QObject* receiver, QEvent* event)
{
    DeliveryCounted counted;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
    return false;
}

void VerixanApplication::applyLook(QApplication& app)
{
    // Only the name: a display name would be added by the window system's
    // layer to every caption (" — Verixan"), and the captions are the
    // program's own.
    QApplication::setApplicationName(QStringLiteral("Verixan"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    app.setFont(font);
}

} // namespace vx
