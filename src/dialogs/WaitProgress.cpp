#include "dialogs/WaitProgress.h"
#include "dialogs/DialogService.h"

#include <QLocale>
#include <algorithm>

namespace vx {

namespace {

QString size(long long bytes)
{
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    // KB are rounded up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB; from 1 MB on there is one
    // decimal, 1572864 bytes giving "1,5 MB".
    if (bytes < 1024 * 1024)
        return pt.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
    return pt.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

WaitProgress::WaitProgress(QString action, int intervalMs, int checkEvery, Unit unit, Sink sink)
    : action_(std::move(action))
    , intervalMs_(intervalMs)
    , checkEvery_(std::max(checkEvery, 1))
    , unit_(unit)
    , sink_(std::move(sink))
{}

QString WaitProgress::rowsText(const QString& action, long long done, long long total)
{
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    done = std::max(done, 0LL);
    if (total <= 0)
        return QStringLiteral("%1: %2 linhas").arg(action, pt.toString(done));
    // Keeps the share at 100% or less. The division drops the fraction: 1234 of 5000 is 123400 /
    // 5000 = 24.
    done = std::min(done, total);
    return QStringLiteral("%1: %2 de %3 linhas (%4%)")
        .arg(action, pt.toString(done), pt.toString(total))
        .arg(done * 100 / total);
}

QString WaitProgress::text(const QString& action, long long done, long long total)
{
    done = std::max(done, 0LL);
    if (total <= 0)
        return action + QStringLiteral(": ") + size(done);
    done = std::min(done, total);
    const long long percent = done * 100 / total;
    return QStringLiteral("%1: %2 de %3 (%4%)").arg(action, size(done), size(total)).arg(percent);
}

void WaitProgress::operator()(long long done, long long total)
{
    ++calls_;
    const bool first = !sinceReport_.isValid();
    const bool end = total > 0 && done >= total;
    if (!first && !end) {
        if (calls_ % checkEvery_ != 0 || sinceReport_.elapsed() < intervalMs_)
            return;
    }
    sinceReport_.start();
    ++reports_;
    const QString shown = unit_ == Unit::Rows ? rowsText(action_, done, total) : text(action_, done, total);
    if (sink_)
        sink_(done, total, shown);
    else
        dialogs().waitProgress(done, total, shown);
}

std::function<void(long long, long long)> WaitProgress::callback()
{
    return [this](long long done, long long total) { (*this)(done, total); };
}

} // namespace vx
