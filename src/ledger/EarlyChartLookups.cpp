#include "ledger/EarlyChartLookups.h"
#include "core/BackgroundPriority.h"
#include "data/ChartPrefetch.h"
#include "data/ChartQuery.h"
#include "data/TDM.h"
#include "firebird/FbConnection.h"
#include "memtable/MemTable.h"
#include "memtable/Utf8Text.h"
#include <functional>

namespace vx {

EarlyChartLookups::EarlyChartLookups(MemTable& perFile, const MemTable& comparison, std::vector<std::string> keys,
                                     std::string codeField, int codeWidth)
    : arq_(perFile)
    , codeWidth_(codeWidth)
{
    bool fieldsKnown = true;
    for (const std::string& k : keys) {
        keyFields_.push_back(perFile.fieldIndex(k));
        fieldsKnown = fieldsKnown && keyFields_.back() >= 0;
    }
    codeField_ = perFile.fieldIndex(codeField);
    fieldsKnown = fieldsKnown && codeField_ >= 0;
    usable_ = fieldsKnown && comparison.active() && comparison.totalCount() == 0;
}

EarlyChartLookups::~EarlyChartLookups()
{
    finish();
}

void EarlyChartLookups::start(int threads)
{
    TDM* dm = TDM::instance();
    if (!usable_ || !dm || !dm->connected() || !workers_.empty())
        return;
    params_ = dm->Conexao().params();
    const int others = (threads > 0 ? threads : ChartPrefetch::threadCount(params_.isRemote())) - 1;
    if (others < 1)
        return;
    stopping_ = false;
    for (int i = 0; i < others; ++i)
        workers_.emplace_back(&EarlyChartLookups::lookAhead, this);
    arq_.setAppendHook([this] { rowAdded(); });
}

void EarlyChartLookups::finish()
{
    if (workers_.empty())
        return;
    arq_.setAppendHook(nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
    // Rows still waiting are the merge's to look up: only answers are kept.
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.answered; });
    waiting_ = 0;
}

size_t EarlyChartLookups::answeredCount()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return answered_;
}

std::uint64_t EarlyChartLookups::keyHash(const std::vector<std::string>& keyValues)
{
    std::string joined;
    for (const std::string& v : keyValues) {
        joined += v;
        joined += '\0';
    }
    return std::hash<std::string>()(joined);
}

void EarlyChartLookups::rowAdded()
{
    // Rows read while enough of them wait are left to the merge.
    if (waiting_.load(std::memory_order_relaxed) >= kMaxWaiting)
        return;
    keyValues_.resize(keyFields_.size());
    for (size_t i = 0; i < keyFields_.size(); ++i)
        keyValues_[i] = arq_.value(keyFields_[i]);
    const std::string_view code = arq_.value(codeField_);
    const std::uint64_t hash = keyHash(keyValues_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.size() >= kMaxAnswers)
            return;
        // A key the file repeats is appended once: its first row takes the answer.
        auto [it, fresh] = entries_.try_emplace(hash);
        if (!fresh)
            return;
        it->second.code = codeWidth_ > 0 ? std::string(Utf8Text::cutToChars(code, static_cast<size_t>(codeWidth_)))
                                         : std::string(code);
        queue_.push_back(&it->second);
        ++waiting_;
    }
    changed_.notify_one();
}

void EarlyChartLookups::lookAhead()
{
    try {
        FbConnection connection;
        connection.open(params_);
        connection.holdAutoTransaction(true);
        ChartQuery chart(connection);
        // The reading and its parse keep the processors busy: with the
        // embedded engine these queries only take the time they leave over.
        // Through a server they mostly wait for the network and take little
        // of it. The connection is opened before, at the usual priority, so
        // that the merge never waits long for a starved one when it stops them.
        if (!params_.isRemote())
            BackgroundPriority::applyToCurrentThread();
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                break;
            Entry* e = queue_.front();
            queue_.pop_front();
            const std::string code = e->code;
            lock.unlock();
            ConplaRow row = chart.lookup(code);
            lock.lock();
            e->row = std::move(row);
            e->answered = true;
            ++answered_;
            --waiting_;
        }
        lock.unlock();
        connection.holdAutoTransaction(false);
    } catch (...) {
        // The rows this connection did not answer are looked up by the merge,
        // which reports a failure at the row it belongs to.
    }
}

std::optional<ConplaRow> EarlyChartLookups::take(const std::vector<std::string>& keyValues, const std::string& code)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.empty())
        return std::nullopt;
    const auto it = entries_.find(keyHash(keyValues));
    if (it == entries_.end() || !it->second.answered || it->second.code != code)
        return std::nullopt;
    ConplaRow row = std::move(it->second.row);
    entries_.erase(it);
    return row;
}

} // namespace vx
