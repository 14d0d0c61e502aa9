/*
 * Reads two figures the system keeps about the running process, afresh at each call, so the cost
 * of a step is the difference between two calls.
 */
#include "ProcessFigures.h"
#include <QByteArray>
#include <QFile>
#include <ctime>

namespace vx {

double ProcessFigures::processorSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long long ProcessFigures::peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // "VmHWM:    123456 kB"
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmHWM:"))
            continue;
        bool ok = false;
        // Dropping the six-character label leaves "123456 kB", whose first word gives 123456.
        const long long kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb : -1;
    }
    return -1;
}

} // namespace vx
