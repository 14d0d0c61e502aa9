#pragma once
// The events of a file, recorded while its schema check parses it and kept
// in a temporary file for the reading that follows a valid check: the
// reading then replays them (as XmlDocument::walk would hand them over)
// instead of parsing the file a second time. The memory used does not grow
// with the file.
//
// The recording is complete only when the check's parse reached the end of
// the file without the recorder failing and every chunk could be written. An
// incomplete one is never replayed: the reading parses the file itself, and
// meets whatever stopped the recording at its own place.
#include "os/ScratchFile.h"
#include "xml/FileStamp.h"
#include "xml/XmlDocument.h"
#include "xml/XmlEventRecorder.h"
#include <functional>
#include <memory>
#include <string>

namespace vx {

class XmlEventSpill {
public:
    using SubtreeTest = XmlDocument::SubtreeTest;

    // A recording of `path` (its size and time noted now); `test` must answer
    // as the reading's visitor's wantsSubtree() will. Null when no temporary
    // file can be made.
    static std::unique_ptr<XmlEventSpill> create(std::string path, SubtreeTest test);
    XmlEventSpill(const XmlEventSpill&) = delete;
    XmlEventSpill& operator=(const XmlEventSpill&) = delete;

    // The visitor that the check's parse hands every event to.
    XmlWalkVisitor& recorder() { return recorder_; }
    // How far the check's parse has read; hands the events so far to the file.
    void progress(long long done, long long total);
    // The parse reached the end of the file; `walkFailure` is what the
    // recorder's walk raised, if anything.
    void finish(std::exception_ptr walkFailure);

    bool complete() const { return complete_; }
    const std::string& path() const { return path_; }
    // Whether the file still has the size and time it had when the recording began.
    bool fileUnchanged() const;

    // Hands every recorded event to `visitor`, in order; only when complete.
    // It may be replayed again, one replay after the other.
    void replay(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress);

private:
    XmlEventSpill(std::string path, SubtreeTest test, os::ScratchFile::Handle file);
    bool write(XmlEventChunk&& chunk);
    bool read(XmlEventChunk& chunk);

    std::string path_;
    FileStamp stamp_;
    os::ScratchFile::Handle file_;
    XmlEventRecorder recorder_;
    bool failed_ = false;
    bool complete_ = false;
};

} // namespace vx
