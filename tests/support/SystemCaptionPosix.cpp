/*
 * Runs xprop on the widget's window id and cuts the caption out of the line it prints.
 */
#include "support/SystemCaption.h"
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace vx::test {

bool systemCaptionReadable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty();
}

QString systemCaption(QWidget* window)
{
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_NAME")});
    p.waitForFinished(10000);
    // _NET_WM_NAME(UTF8_STRING) = "Ajuda"
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    const QString prefix = QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"");
    // Other output, such as nothing at all or a property of another type, gives an empty caption.
    if (!out.startsWith(prefix) || !out.endsWith(QLatin1Char('"')))
        return {};
    // The extra 1 drops the closing quote.
    return out.mid(prefix.size(), out.size() - prefix.size() - 1);
}

} // namespace vx::test
