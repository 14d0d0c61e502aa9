#pragma once
// A comparison of two files run as the command line runs it (the second
// file checked and read on a background task from the start) and as the
// windows run it (each file checked and read in its turn), with what each
// left behind.
#include "ledger/ComparisonTestBase.h"
#include <functional>

namespace vx::test {

// What a comparison left: the comparison table as saved, every message, the
// window's state, and `state`, the reading's own state as the kind tells it.
struct ComparisonOutcome {
    std::string packet;
    QStringList messages;
    QStringList repeatedKeys1, repeatedKeys2;
    int error = 0, slot = 0, walk = 0;
    std::string failure;
    std::string state;
    bool operator==(const ComparisonOutcome&) const = default;
};

inline void PrintTo(const ComparisonOutcome& o, std::ostream* out)
{
    *out << "slot " << o.slot << ", walk " << o.walk << ", error " << o.error << ", failure '" << o.failure
         << "', state '" << o.state << "', messages '" << o.messages.join(" | ").toStdString() << "', "
         << o.packet.size() << " bytes of packet";
}

// Inserts `first` then `second` into a new window; with `readAhead`, as the
// command line does, the second file is checked and read ahead.
template <class Window>
ComparisonOutcome compareFiles(const ComparisonSources& sources, ScriptedDialogService& ui, const QString& first, const QString& second,
                               bool readAhead, const std::function<std::string(Window&)>& state)
{
    ui.clear();
    Window w(sources);
    w.FormShow();
    if (readAhead)
        w.checkAhead(second);
    ComparisonOutcome o;
    try {
        for (const QString& path : {first, second}) {
            w.EdtArq1 = path;
            w.BtnOkClick();
        }
    } catch (const std::exception& e) {
        o.failure = e.what();
    }
    o.packet = w.CdsCompara.saveToString();
    o.messages = ui.messageTexts();
    o.repeatedKeys1 = w.repeatedKeys[0];
    o.repeatedKeys2 = w.repeatedKeys[1];
    o.error = w.ERROR;
    o.slot = int(w.MES);
    o.walk = int(w.SITUACAO);
    o.state = state(w);
    return o;
}

} // namespace vx::test
