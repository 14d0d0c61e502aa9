#pragma once
// Tells the wait dialog how far a long reading or validation has got, a few
// times a second at most: the clock is read every `checkEvery` calls and the
// dialog is told only when `intervalMs` have passed since it was last told
// (and always at the first call and at the end), so that the step itself is
// not slowed down. The text names the share of the file read, e.g.
// "Validando: 1,2 MB de 3,4 MB (35%)"; a step that goes over rows counts
// them instead: "Inserindo Informações: 1.234 de 5.000 linhas (24%)".
#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace vx {

class WaitProgress {
public:
    enum class Unit { Bytes, Rows };
    // Where the reports go (done, total, text); by default the wait dialog of
    // the dialog service. A long step on a worker hands its own.
    using Sink = std::function<void(long long, long long, const QString&)>;
    explicit WaitProgress(QString action, int intervalMs = 300, int checkEvery = 1, Unit unit = Unit::Bytes,
                          Sink sink = {});

    // Bytes read of the file's size (size 0: unknown).
    void operator()(long long done, long long total);
    // The action named before the figures ("Validando", ...).
    void setAction(QString action) { action_ = std::move(action); }
    // A callback for the readers, bound to this object (which must outlive it).
    std::function<void(long long, long long)> callback();

    // How many times the dialog was told (for tests).
    int reports() const { return reports_; }

    // "<action>: 1,2 MB de 3,4 MB (35%)"; "<action>: 120 KB" when the size is unknown.
    static QString text(const QString& action, long long done, long long total);
    // "<action>: 1.234 de 5.000 linhas (24%)"; "<action>: 1.234 linhas" when the count is unknown.
    static QString rowsText(const QString& action, long long done, long long total);

private:
    QString action_;
    int intervalMs_;
    int checkEvery_;
    Unit unit_;
    Sink sink_;
    int calls_ = 0;
    int reports_ = 0;
    QElapsedTimer sinceReport_;
};

} // namespace vx
