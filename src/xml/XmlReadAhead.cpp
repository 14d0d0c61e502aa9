#include "xml/XmlReadAhead.h"
#include "xml/XmlEventRecorder.h"
#include "xml/XmlEventReplay.h"
#include "xml/XmlStreamWalk.h"
#include <algorithm>

namespace vx {

XmlReadAhead::XmlReadAhead(std::string path, SubtreeTest test, size_t memoryLimit)
    : path_(std::move(path))
    , test_(std::move(test))
    , limit_(memoryLimit)
    , stamp_(FileStamp::of(path_))
{
    thread_ = std::thread(&XmlReadAhead::work, this);
}

XmlReadAhead::~XmlReadAhead()
{
    stop();
    if (thread_.joinable())
        thread_.join();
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
        failure = std::current_exception();
    }
    recorder.finish(failure);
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
    changed_.wait(lock, [&] { return !chunks_.empty(); });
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
