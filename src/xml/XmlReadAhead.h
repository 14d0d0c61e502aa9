#pragma once
// Reads an XML file ahead of its walk, on a thread of its own: while the
// schema check reads the file, this parses it too and keeps what the walk
// will hand to the reading (compactly, up to a limit of memory; beyond it the
// parsing waits). The walk then replays those events to the reading's
// visitor, in the same order and with the same error at the same place,
// while the rest of the file is still being parsed.
//
// The file's size and modification time are noted when the reading starts:
// a file changed since is not replayed (the walk reads it again as it is).
#include "core/BackgroundTask.h"
#include "xml/FileStamp.h"
#include "xml/XmlDocument.h"
#include "xml/XmlEventChunk.h"
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace vx {

class XmlReadAhead {
public:
    using SubtreeTest = XmlDocument::SubtreeTest;

    // `test` must answer as the reading's visitor's wantsSubtree() will; it
    // runs on the read-ahead's thread.
    XmlReadAhead(std::string path, SubtreeTest test, size_t memoryLimit);
    ~XmlReadAhead(); // stops the parsing and waits for its thread

    // False when no thread could be had for the parsing: the walk then reads
    // the file itself.
    bool started() const { return task_.started(); }
    XmlReadAhead(const XmlReadAhead&) = delete;
    XmlReadAhead& operator=(const XmlReadAhead&) = delete;

    const std::string& path() const { return path_; }
    // Whether the file still has the size and time it had when reading began.
    bool fileUnchanged() const;
    // Hands every event to `visitor` as XmlDocument::walk would, raising the
    // walk's error after the events before it. Once only.
    void replay(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress);

private:
    // Most memory the chunks may hold while the reading takes them.
    static constexpr size_t kReadingLead = size_t(2) << 20;

    void work();
    void ended(std::exception_ptr failure) noexcept;
    bool push(XmlEventChunk&& chunk); // false once nobody wants more
    XmlEventChunk pop();
    void stop();

    std::string path_;
    SubtreeTest test_;
    size_t limit_;
    FileStamp stamp_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<XmlEventChunk> chunks_;
    size_t queued_ = 0;
    bool stopped_ = false;
    // Set when the parsing ended without handing over its last chunk (it
    // failed before or while making it, or could not start).
    bool ended_ = false;
    std::exception_ptr endFailure_;
    BackgroundTask task_; // last: started once everything above is ready
};

} // namespace vx
