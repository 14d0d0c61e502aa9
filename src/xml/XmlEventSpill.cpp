/*
 * Recorded walk events are written chunk by chunk to a scratch file and later played back to a
 * visitor. The recorder packs the events and hands each chunk to write(), its sink, whenever
 * progress() or finish() closes one. One failed write, or a chunk that carries an exception, sets
 * failed_, and from then on the recording takes nothing more and stays incomplete. replay()
 * therefore needs a successful finish() before it, and holds one chunk in memory at a time.
 */
#include "xml/XmlEventSpill.h"
#include "core/Errors.h"
#include "xml/XmlEventReplay.h"
#include <cstdint>

namespace vx {

namespace {
// Each chunk: its byte count (8 bytes), its bytes, the count of its new
// names (4 bytes), each name as its length (4 bytes) and bytes, and whether
// it is the last (1 byte).
bool put(std::FILE* f, const void* data, size_t n)
{
    return n == 0 || std::fwrite(data, 1, n, f) == n;
}
bool get(std::FILE* f, void* data, size_t n)
{
    // A short read counts as failure, so a file ending inside a chunk is not taken for data.
    return n == 0 || std::fread(data, 1, n, f) == n;
}

[[noreturn]] void unreadable()
{
    throw AppError("Não foi possível ler de volta os dados temporários da leitura do arquivo XML "
                   "(pasta temporária do sistema).");
}
} // namespace

std::unique_ptr<XmlEventSpill> XmlEventSpill::create(std::string path, SubtreeTest test)
{
    os::ScratchFile::Handle file = os::ScratchFile::open();
    if (!file)
        return nullptr;
    // Large writes and reads: the file is written once and read once, in order.
    std::setvbuf(file.get(), nullptr, _IOFBF, size_t(1) << 20);
    return std::unique_ptr<XmlEventSpill>(new XmlEventSpill(std::move(path), std::move(test), std::move(file)));
}

// stamp_ is made from path_, since the parameter has been moved from by then; path_ must stay
// declared before it. The sink captures this, so the object must keep its address.
XmlEventSpill::XmlEventSpill(std::string path, SubtreeTest test, os::ScratchFile::Handle file)
    : path_(std::move(path))
    , stamp_(FileStamp::of(path_))
    , file_(std::move(file))
    , recorder_(std::move(test), [this](XmlEventChunk&& c) { return write(std::move(c)); })
{}

bool XmlEventSpill::fileUnchanged() const
{
    return stamp_ == FileStamp::of(path_);
}

void XmlEventSpill::progress(long long done, long long total)
{
    if (!failed_)
        recorder_.progress(done, total);
}

void XmlEventSpill::finish(std::exception_ptr walkFailure)
{
    if (failed_)
        return;
    // This passes the last chunk to write(), which can set failed_, hence the second test. The
    // flush brings out a write error still hidden in the stream's buffer before complete_ is set.
    recorder_.finish(std::move(walkFailure));
    complete_ = !failed_ && std::fflush(file_.get()) == 0;
}

// The recorder's sink. A chunk that carries a failure ends the recording as
// incomplete: the reading then meets the failure itself, in the file.
bool XmlEventSpill::write(XmlEventChunk&& chunk)
{
    if (failed_)
        return false;
    std::FILE* f = file_.get();
    const uint64_t size = chunk.bytes.size();
    const uint32_t names = static_cast<uint32_t>(chunk.newNames.size());
    const uint8_t last = chunk.last ? 1 : 0;
    // A chunk of 10 bytes with one new name "abc" takes 8 + 10 + 4 + 4 + 3 + 1 = 30 bytes; read()
    // must follow the same order and widths.
    bool ok = !chunk.failure && put(f, &size, sizeof size) && put(f, chunk.bytes.data(), chunk.bytes.size())
        && put(f, &names, sizeof names);
    for (const std::string& name : chunk.newNames) {
        const uint32_t length = static_cast<uint32_t>(name.size());
        ok = ok && put(f, &length, sizeof length) && put(f, name.data(), name.size());
    }
    ok = ok && put(f, &last, sizeof last);
    failed_ = !ok;
    return ok;
}

bool XmlEventSpill::read(XmlEventChunk& chunk)
{
    std::FILE* f = file_.get();
    uint64_t size = 0;
    uint32_t names = 0;
    uint8_t last = 0;
    if (!get(f, &size, sizeof size))
        return false;
    chunk.bytes.resize(static_cast<size_t>(size));
    if (!get(f, chunk.bytes.data(), chunk.bytes.size()) || !get(f, &names, sizeof names))
        return false;
    chunk.newNames.resize(names);
    for (std::string& name : chunk.newNames) {
        uint32_t length = 0;
        if (!get(f, &length, sizeof length))
            return false;
        name.resize(length);
        if (!get(f, name.data(), name.size()))
            return false;
    }
    if (!get(f, &last, sizeof last))
        return false;
    chunk.last = last != 0;
    return true;
}

void XmlEventSpill::replay(XmlWalkVisitor& visitor, const std::function<void(long long, long long)>& progress)
{
    if (!complete_)
        throw AppError("Falha interna: a leitura do arquivo XML gravada não está completa.");
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0)
        unreadable();
    // One replay object serves all the chunks because names are numbered on from chunk to chunk; a
    // repeated replay starts again with a fresh table.
    XmlEventReplay replay(visitor, progress);
    XmlEventChunk chunk;
    for (;;) {
        if (!read(chunk))
            unreadable();
        // The last chunk's events are played before its mark is looked at.
        if (!replay.play(chunk) || chunk.last)
            return;
    }
}

} // namespace vx
