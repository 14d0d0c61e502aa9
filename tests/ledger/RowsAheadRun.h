#pragma once
// A comparison of two files run as the command line runs it (the second
// file's rows read ahead, on the side, from the events its check ahead
// recorded) and as the windows run it (each file read in its turn), with
// what each left behind; and a reading ahead of one file on its own, to tell
// whether its rows would be taken.
#include "comparison/RowsReadAhead.h"
#include "ledger/ComparisonTestBase.h"
#include "xml/ValidationPrefetch.h"
#include "xml/XmlEventSpill.h"
#include <functional>

namespace vx::test {

// A window whose schema check only loads the file (small files here leave
// the official schema out), taking the events a check ahead recorded.
template <class Window>
class RecordingWindow : public Window {
public:
    using Window::recordsAhead;
    using Window::recordTest;
    using Window::Window;

protected:
    bool Valida_xml(const QString& path) override
    {
        const std::string file = path.toStdString();
        this->XMLDoc.loadFromFile(file);
        std::unique_ptr<XmlEventSpill> recorded;
        if (ValidationPrefetch::take(file, nullptr, {}, &recorded) && recorded)
            this->XMLDoc.useRecordedEvents(std::move(recorded));
        return true;
    }
};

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
// command line does, the second file's check runs ahead with its rows read.
template <class Window>
ComparisonOutcome compareFiles(TDM& dm, ScriptedDialogService& ui, const QString& first, const QString& second,
                               bool readAhead, const std::function<std::string(Window&)>& state)
{
    ui.clear();
    RecordingWindow<Window> w(&dm);
    w.FormShow();
    std::unique_ptr<ValidationPrefetch> check;
    if (readAhead)
        check = std::make_unique<ValidationPrefetch>(second.toStdString(), "", "", w.subtreeTest(),
                                                     w.readRowsAhead(second, FileSlot::Second));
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

// Whether the rows of `path`, read ahead for the second slot, would be taken
// by a window whose reading starts afresh.
template <class Window>
bool rowsReadAheadFit(TDM& dm, const QString& path)
{
    RecordingWindow<Window> w(&dm);
    const std::string file = path.toStdString();
    RowsReadAhead ahead(file, FileSlot::Second, w.recordTest(), w.recordsAhead(FileSlot::Second));
    {
        ValidationPrefetch check(
            file, "", "", w.subtreeTest(),
            [&](XmlEventSpill& events, const std::atomic<bool>& stop) { ahead.read(events, stop); });
        ValidationPrefetch::take(file, nullptr, {});
    }
    return ahead.fits(file, FileSlot::Second);
}

} // namespace vx::test
