#include "xml/ValidationPrefetch.h"
#include "core/BackgroundTask.h"
#include "xml/FileStamp.h"
#include "xml/SafeEntityLoader.h"
#include "xml/SchemaCollection.h"
#include "xml/XmlEventSpill.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <libxml/xmlschemastypes.h>

namespace vx {

struct ValidationPrefetch::State {
    std::string path;
    std::string namespaceUri;
    std::string schemaLocation;
    XmlDocument::SubtreeTest recordFor;
    XmlDocument::RecordingUse afterCheck;
    FileStamp stamp;

    std::atomic<bool> stop{false};
    std::atomic<long long> done{0};
    std::atomic<long long> total{0};

    std::mutex mutex;
    std::condition_variable finished;
    bool ended = false;
    bool complete = false; // the whole file was checked
    XmlValidationResult result;
    std::unique_ptr<XmlEventSpill> recorded;
    std::unique_ptr<BackgroundTask> task;

    void work();
    void end(std::exception_ptr failure) noexcept;
    bool matches(const std::string& p, const SchemaCollection* schemas) const;
};

std::mutex ValidationPrefetch::offerMutex_;
std::shared_ptr<ValidationPrefetch::State> ValidationPrefetch::offered_;

// The body of the task: the task catches whatever it raises, and end() tells
// the waiting side how it ended.
void ValidationPrefetch::State::work()
{
    std::unique_ptr<SchemaCollection> schemas;
    if (!schemaLocation.empty()) {
        schemas = std::make_unique<SchemaCollection>();
        schemas->add(namespaceUri, schemaLocation);
    }
    ValidatingReader reader(schemas.get());
    reader.stopWhen(&stop);
    std::unique_ptr<XmlEventSpill> spill = recordFor ? XmlEventSpill::create(path, recordFor) : nullptr;
    reader.recordInto(spill.get());
    XmlValidationResult r = reader.validate(path, [this](long long d, long long t) {
        done.store(d, std::memory_order_relaxed);
        total.store(t, std::memory_order_relaxed);
    });
    if (afterCheck && r.valid() && spill && spill->complete() && !stop.load())
        afterCheck(*spill, stop);
    std::lock_guard<std::mutex> lock(mutex);
    result = std::move(r);
    if (spill && spill->complete())
        recorded = std::move(spill);
    complete = !stop.load();
}

void ValidationPrefetch::State::end(std::exception_ptr failure) noexcept
{
    std::lock_guard<std::mutex> lock(mutex);
    // A check that failed, or never started, is not handed out: the caller's
    // own check meets the same problem and reports it (or has the memory
    // this one lacked).
    if (failure)
        complete = false;
    ended = true;
    finished.notify_all();
}

bool ValidationPrefetch::State::matches(const std::string& p, const SchemaCollection* schemas) const
{
    if (p != path)
        return false;
    if (!schemas || schemas->empty())
        return schemaLocation.empty();
    return schemas->location() == schemaLocation && schemas->namespaceUri() == namespaceUri;
}

ValidationPrefetch::ValidationPrefetch(std::string path, std::string namespaceUri, std::string schemaLocation,
                                       XmlDocument::SubtreeTest recordFor, XmlDocument::RecordingUse afterCheck)
    : state_(std::make_shared<State>())
{
    // libxml2 is set up on this thread before the check's starts: its
    // built-in schema types are made once, on first use, without a lock, and
    // this thread may be checking the first file at the same moment.
    SafeEntityLoader::install();
    xmlSchemaInitTypes();
    state_->path = std::move(path);
    state_->namespaceUri = std::move(namespaceUri);
    state_->schemaLocation = std::move(schemaLocation);
    state_->recordFor = std::move(recordFor);
    state_->afterCheck = std::move(afterCheck);
    state_->stamp = FileStamp::of(state_->path);
    State* s = state_.get();
    state_->task = std::make_unique<BackgroundTask>(
        "validar o arquivo XML", [s] { s->work(); }, [s](std::exception_ptr failure) { s->end(failure); });
    std::lock_guard<std::mutex> lock(offerMutex_);
    offered_ = state_;
}

ValidationPrefetch::~ValidationPrefetch()
{
    {
        std::lock_guard<std::mutex> lock(offerMutex_);
        if (offered_ == state_)
            offered_.reset();
    }
    state_->stop = true;
    state_->task.reset(); // waits for the check to return
}

std::optional<XmlValidationResult> ValidationPrefetch::take(const std::string& path, const SchemaCollection* schemas,
                                                            const std::function<void(long long, long long)>& progress,
                                                            std::unique_ptr<XmlEventSpill>* recorded)
{
    std::shared_ptr<State> s;
    {
        std::lock_guard<std::mutex> lock(offerMutex_);
        if (!offered_ || !offered_->matches(path, schemas))
            return std::nullopt;
        s = std::move(offered_);
        offered_.reset();
    }
    std::unique_lock<std::mutex> lock(s->mutex);
    while (!s->finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return s->ended; })) {
        if (progress) {
            lock.unlock();
            progress(s->done.load(), s->total.load());
            lock.lock();
        }
    }
    if (!s->complete || !(s->stamp == FileStamp::of(path)))
        return std::nullopt;
    if (progress)
        progress(s->total.load(), s->total.load());
    if (recorded)
        *recorded = std::move(s->recorded);
    return std::move(s->result);
}

} // namespace vx
