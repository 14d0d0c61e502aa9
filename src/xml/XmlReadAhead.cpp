#include "xml/XmlReadAhead.h"
#include "core/Errors.h"
#include "core/OutOfMemory.h"
#include "xml/XmlEventRecorder.h"
#include "xml/XmlEventReplay.h"
#include "xml/XmlStreamWalk.h"
#include <algorithm>

namespace vx {

namespace {
constexpr std::string_view kTask = "ler o arquivo XML";
}

XmlReadAhead::XmlReadAhead(std::string path, SubtreeTest test, size_t memoryLimit)
    : path_(std::move(path))
    , test_(std::move(test))
    , limit_(memoryLimit)
    , stamp_(FileStamp::of(path_))
    , task_(
          std::string(kTask), [this] { work(); }, [this](std::exception_ptr failure) { ended(failure); })
{}

XmlReadAhead::~XmlReadAhead()
{
    stop();
    task_.wait();
}

bool XmlReadAhead::fileUnchanged() const
{
    return stamp_ == FileStamp::of(path_);
}

void XmlReadAhead::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

// The whole of the parsing, its set-up included, runs inside the task, which
// catches whatever it raises: an error of the file reaches the reading at
// its place among the events (the recorder's last chunk); one that keeps the
// last chunk from being made reaches it through ended().
void XmlReadAhead::work()
{
    XmlEventRecorder recorder(test_, [this](XmlEventChunk&& c) { return push(std::move(c)); });
    const std::function<void(long long, long long)> progress = [&](long long done, long long total) {
        recorder.progress(done, total);
    };
    std::exception_ptr failure;
    try {
        XmlStreamWalk(path_, recorder, progress).run();
    } catch (...) {
        failure = OutOfMemory::translate(std::current_exception(), kTask);
    }
    recorder.finish(failure);
}

void XmlReadAhead::ended(std::exception_ptr failure) noexcept
{
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    endFailure_ = failure;
    changed_.notify_all();
}

bool XmlReadAhead::push(XmlEventChunk&& chunk)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A chunk is always taken when nothing is queued, so one larger than the
    // limit cannot block the reading for good.
    // The memory a chunk holds is its capacity, not the bytes it uses.
    changed_.wait(lock, [&] { return stopped_ || queued_ == 0 || queued_ + chunk.bytes.capacity() <= limit_; });
    if (stopped_)
        return false;
    queued_ += chunk.bytes.capacity();
    chunks_.push_back(std::move(chunk));
    changed_.notify_all();
    return true;
}

XmlEventChunk XmlReadAhead::pop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !chunks_.empty() || ended_; });
    if (chunks_.empty()) {
        // Ended without its last chunk; a parsing that had nothing to report
        // cannot end that way, but the reading must not wait for ever.
        if (endFailure_)
            std::rethrow_exception(endFailure_);
        throw AppError("A leitura do arquivo XML terminou antes do fim do arquivo.");
    }
    XmlEventChunk chunk = std::move(chunks_.front());
    chunks_.pop_front();
    queued_ -= chunk.bytes.capacity();
    changed_.notify_all();
    return chunk;
}

void XmlReadAhead::replay(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress)
{
    {
        // What was read ahead is taken from now on; the rest of the file needs
        // only a small lead over the reading, so the memory that the reading's
        // own rows take is not added on top of a full buffer.
        std::lock_guard<std::mutex> lock(mutex_);
        limit_ = std::min(limit_, kReadingLead);
    }
    XmlEventReplay replay(visitor, progress);
    for (;;) {
        XmlEventChunk chunk = pop();
        if (!replay.play(chunk)) {
            stop(); // the visitor is done with the file
            return;
        }
        if (chunk.last) {
            if (chunk.failure)
                std::rethrow_exception(chunk.failure);
            return;
        }
    }
}

} // namespace vx
