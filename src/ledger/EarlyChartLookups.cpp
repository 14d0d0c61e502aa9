#include "ledger/EarlyChartLookups.h"
#include "core/BackgroundPriority.h"
#include "data/ChartPrefetch.h"
#include "data/ChartQuery.h"
#include "data/TDM.h"
#include "firebird/FbConnectParams.h"
#include "firebird/FbConnection.h"
#include "ledger/TextRules.h"
#include "memtable/MemTable.h"
#include "memtable/Utf8Text.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace vx {

namespace {
// Past this many different codes, records with a new code are left to the
// merge: what is held for the lookups stays small whatever the file holds.
constexpr size_t kMaxCodes = 65536;

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using TextIds = std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>>;

// Numbers a text, the first time it is met, from 0 on.
std::uint32_t numberOf(TextIds& ids, std::string_view text)
{
    auto it = ids.find(text);
    if (it == ids.end())
        it = ids.emplace(std::string(text), static_cast<std::uint32_t>(ids.size())).first;
    return it->second;
}

void findCode(const XmlNode& node, const std::string*& code)
{
    if (node.isTextElement() && TextRules::isUpper(node.name, EarlyChartLookups::kCodeElement))
        code = &node.elementText();
    for (const auto& child : node.children)
        findCode(*child, code);
}
} // namespace

// What the read-ahead's thread, the lookups' threads and the merge share.
// Answers are kept per code as runs of the same answer (nearly every query of
// a code answers the same), so holding the answers of a whole file takes
// little memory.
struct EarlyChartLookups::Shared {
    FbConnectParams params;
    std::atomic<bool> taking{false}; // records are being noted
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;

    TextIds codeIds;
    std::vector<std::string> codes;            // by number
    std::vector<std::uint32_t> pending;        // code of each record noted, in order
    size_t next = 0;                           // the next record to look up
    struct Answers {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs; // answer number, how many
        size_t head = 0;                                           // first run not handed out
    };
    std::vector<Answers> answers;              // by code number
    TextIds answerIds;
    std::vector<ConplaRow> distinct;           // by answer number
    size_t answered = 0;

    void note(std::string_view code)
    {
        if (!taking.load(std::memory_order_relaxed))
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                return;
            if (codes.size() >= kMaxCodes && codeIds.find(code) == codeIds.end())
                return;
            const std::uint32_t id = numberOf(codeIds, code);
            if (id == codes.size()) {
                codes.emplace_back(code);
                answers.emplace_back();
            }
            pending.push_back(id);
        }
        changed.notify_one();
    }

    // Called with the mutex held.
    void keep(std::uint32_t code, ConplaRow&& row)
    {
        std::string key(1, row.found ? '1' : '0');
        key += row.TITCO;
        key += '\0';
        key += row.TIPO;
        const std::uint32_t id = numberOf(answerIds, key);
        if (id == distinct.size())
            distinct.push_back(std::move(row));
        auto& runs = answers[code].runs;
        if (runs.size() > answers[code].head && runs.back().first == id)
            ++runs.back().second;
        else
            runs.emplace_back(id, 1u);
        ++answered;
    }
};

EarlyChartLookups::EarlyChartLookups(const MemTable& comparison, int codeWidth)
    : codeWidth_(codeWidth)
    , usable_(comparison.active() && comparison.totalCount() == 0)
    , shared_(std::make_shared<Shared>())
{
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
    shared_->params = dm->Conexao().params();
    const int others = (threads > 0 ? threads : ChartPrefetch::threadCount(shared_->params.isRemote())) - 1;
    if (others < 1)
        return;
    shared_->taking = true;
    for (int i = 0; i < others; ++i)
        workers_.emplace_back(&EarlyChartLookups::lookAhead, shared_);
}

XmlDocument::SubtreeObserver EarlyChartLookups::recordObserver() const
{
    if (workers_.empty())
        return {};
    return [shared = shared_, width = codeWidth_](const XmlNode& record) {
        if (!shared->taking.load(std::memory_order_relaxed))
            return;
        if (const std::optional<std::string> code = recordCode(record, width))
            shared->note(*code);
    };
}

void EarlyChartLookups::finish()
{
    if (workers_.empty())
        return;
    shared_->taking = false;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
        // Records still waiting are the merge's to look up: only answers are kept.
        shared_->pending.clear();
        shared_->pending.shrink_to_fit();
        shared_->next = 0;
    }
    shared_->changed.notify_all();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
}

size_t EarlyChartLookups::answeredCount() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->answered;
}

std::optional<std::string> EarlyChartLookups::recordCode(const XmlNode& record, int codeWidth)
{
    const std::string* code = nullptr;
    findCode(record, code);
    if (!code)
        return std::nullopt;
    return std::string(codeWidth > 0 ? Utf8Text::cutToChars(*code, static_cast<size_t>(codeWidth)) : *code);
}

void EarlyChartLookups::lookAhead(const std::shared_ptr<Shared>& shared)
{
    Shared& s = *shared;
    try {
        FbConnection connection;
        connection.open(s.params);
        connection.holdAutoTransaction(true);
        ChartQuery chart(connection);
        // The schema check, the parsing and the reading keep the processors
        // busy: with the embedded engine these queries only take the time
        // they leave over. Through a server they mostly wait for the network
        // and take little of it. The connection is opened before, at the
        // usual priority, so that the merge never waits long for a starved
        // one when it stops them.
        if (!s.params.isRemote())
            BackgroundPriority::applyToCurrentThread();
        std::unique_lock<std::mutex> lock(s.mutex);
        for (;;) {
            s.changed.wait(lock, [&] { return s.stopping || s.next < s.pending.size(); });
            if (s.stopping)
                break;
            const std::uint32_t code = s.pending[s.next++];
            const std::string text = s.codes[code];
            lock.unlock();
            ConplaRow row = chart.lookup(text);
            lock.lock();
            s.keep(code, std::move(row));
        }
        lock.unlock();
        connection.holdAutoTransaction(false);
    } catch (...) {
        // The records this connection did not answer are looked up by the
        // merge, which reports a failure at the row it belongs to.
    }
}

std::optional<std::uint32_t> EarlyChartLookups::take(const std::string& code)
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    Shared& s = *shared_;
    const auto it = s.codeIds.find(code);
    if (it == s.codeIds.end())
        return std::nullopt;
    Shared::Answers& a = s.answers[it->second];
    if (a.head >= a.runs.size())
        return std::nullopt;
    auto& run = a.runs[a.head];
    const std::uint32_t number = run.first;
    if (--run.second == 0)
        ++a.head;
    return number;
}

ConplaRow EarlyChartLookups::answer(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->distinct.at(number);
}

} // namespace vx
