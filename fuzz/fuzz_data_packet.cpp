// Arbitrary bytes as a saved analysis (the in-memory table's XML data packet).
// A packet that loads must survive a walk over its rows and a write/read round
// trip with the same rows and values; one that does not load must be refused
// with an AppError and leave the table usable. Reading rows straight from the
// bytes and reading them with the XML parser alone must agree.
#include "FuzzInput.h"
#include "core/Errors.h"
#include "memtable/MemTable.h"
#include <string>
#include <vector>

namespace {
std::vector<std::string> dump(vx::MemTable& t)
{
    std::vector<std::string> out;
    int fields = t.fieldCount();
    for (t.first(); !t.eof(); t.next())
        for (int i = 0; i < fields; ++i)
            out.push_back(std::string(t.value(i)));
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view packet(reinterpret_cast<const char*>(data), size);
    vx::MemTable parsed("CdsCompara");
    bool parsedLoads = true;
    try {
        parsed.loadFromString(packet, vx::PacketRows::ParserOnly);
    } catch (const vx::AppError&) {
        parsedLoads = false;
    }
    vx::MemTable table("CdsCompara");
    try {
        table.loadFromString(packet);
    } catch (const vx::AppError&) {
        if (parsedLoads)
            __builtin_trap();
        return 0;
    }
    std::vector<std::string> before = dump(table);
    if (!parsedLoads || dump(parsed) != before)
        __builtin_trap();
    std::string saved = table.saveToString();
    vx::MemTable again("CdsCompara");
    again.loadFromString(saved); // what we wrote must read back
    if (dump(again) != before)
        __builtin_trap();
    return 0;
}
