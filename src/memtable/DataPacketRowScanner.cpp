/*
 * Walks the text after the ROWDATA start tag once, byte by byte, and calls the handler for each
 * ROW before going on to the next. scan() finds the names and quoted values, intern() turns each
 * name into a number used to spot repeats, and decode() expands references into a buffer shared by
 * the values of one row. Whatever does not fit the plain form ends the scan with gaveUp, even
 * after earlier rows were handed over, so a caller must then drop what its handler collected.
 */
#include "memtable/DataPacketRowScanner.h"
#include "memtable/Utf8Text.h"
#include <array>
#include <cstring>

namespace vx {

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII letters and underscore only. A name with an accented letter or a colon therefore never
// passes as plain, and the scan gives up on it.
bool nameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool nameChar(char c)
{
    return nameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Bytes of a value that need a closer look: controls, '<', '&', and bytes
// above 127 (UTF-8 sequences to check).
const std::array<bool, 256>& closerLook()
{
    // Built once, on the first call, then shared by later scans.
    static const auto table = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 0x20; ++c)
            t[std::size_t(c)] = true;
        t['<'] = t['&'] = true;
        for (int c = 0x80; c < 0x100; ++c)
            t[std::size_t(c)] = true;
        return t;
    }();
    return table;
}

bool isXmlChar(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Valid UTF-8 that holds only XML characters: U+FFFE and U+FFFF are the
// only ones valid UTF-8 can carry that XML refuses (controls are seen apart).
bool plainUtf8(std::string_view v)
{
    // A plain byte search is enough here: in valid UTF-8 the lead byte EF begins a character, so a
    // match cannot straddle two of them.
    return Utf8Text::isValid(v) && v.find("\xEF\xBF\xBE") == std::string_view::npos
        && v.find("\xEF\xBF\xBF") == std::string_view::npos;
}

} // namespace

std::size_t DataPacketRowScanner::intern(std::string_view name, std::size_t place)
{
    // byPlace_ holds number + 1, so 0 means that no name was met at this place yet. A match saves
    // building a string and a map lookup.
    if (place < byPlace_.size() && byPlace_[place] > 0 && names_[byPlace_[place] - 1] == name)
        return byPlace_[place] - 1;
    std::size_t id;
    auto it = ids_.find(std::string(name));
    if (it != ids_.end()) {
        id = it->second;
    } else {
        id = names_.size();
        auto placed = ids_.emplace(std::string(name), id).first;
        // The view is taken from the map's key, not from the packet: the key outlives the scanned
        // text, stays put when the map rehashes, and ends in a null byte, which the handler needs
        // because it gets no end pointer for names.
        names_.push_back(placed->first);
        lastRow_.push_back(0);
    }
    if (place >= byPlace_.size())
        byPlace_.resize(place + 1, 0);
    byPlace_[place] = id + 1;
    return id;
}

bool DataPacketRowScanner::decode(std::string_view raw)
{
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t amp = raw.find('&', i);
        // Copies the run before the next '&', or the whole rest when there is none: "a&lt;b"
        // appends "a", then "<", then "b".
        decoded_.append(raw.data() + i, (amp == std::string_view::npos ? raw.size() : amp) - i);
        if (amp == std::string_view::npos)
            break;
        const std::size_t semi = raw.find(';', amp);
        if (semi == std::string_view::npos)
            return false;
        const std::string_view ref = raw.substr(amp + 1, semi - amp - 1);
        i = semi + 1;
        if (ref == "lt")
            decoded_.push_back('<');
        else if (ref == "gt")
            decoded_.push_back('>');
        else if (ref == "amp")
            decoded_.push_back('&');
        else if (ref == "quot")
            decoded_.push_back('"');
        else if (ref == "apos")
            decoded_.push_back('\'');
        else if (ref.size() >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            // Eight digits at most keep the code within 32 bits: the largest are FFFFFFFF and
            // 99999999. Longer references, even with leading zeros, are left to the parser.
            if (digits.empty() || digits.size() > 8)
                return false;
            unsigned long code = 0;
            for (char d : digits) {
                int n;
                if (d >= '0' && d <= '9')
                    n = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    n = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    n = d - 'A' + 10;
                else
                    return false;
                // For "&#x41;": 4, then 4 * 16 + 1 = 65, the letter A.
                code = code * (hex ? 16 : 10) + unsigned(n);
            }
            // Refuses zero, surrogates and numbers above 10FFFF before they can be written as
            // UTF-8. A tab or line break is accepted here, though a raw one is not: the XML parser
            // turns a raw one into a space but keeps a referenced one.
            if (!isXmlChar(code))
                return false;
            Utf8Text::append(decoded_, char32_t(code));
        } else {
            return false;
        }
    }
    return true;
}

std::size_t DataPacketRowScanner::scan(std::string_view text, const RowHandler& row)
{
    const auto& look = closerLook();
    const char* const start = text.data();
    const char* const e = start + text.size();
    const char* p = start;
    std::size_t rowNumber = 0;
    for (;;) {
        while (p < e && blank(*p))
            ++p;
        if (p == e || *p != '<')
            return gaveUp;
        if (e - p >= 9 && std::memcmp(p, "</ROWDATA", 9) == 0)
            return std::size_t(p - start);
        // The fifth byte must end the name, so "<ROWS" is not taken for a row; "<ROW>" is refused
        // too.
        if (e - p < 5 || std::memcmp(p, "<ROW", 4) != 0 || !(blank(p[4]) || p[4] == '/'))
            return gaveUp;
        p += 4;
        // Counted from 1, since 0 in lastRow_ means that the name has not appeared yet.
        ++rowNumber;
        values_.clear();
        decoded_.clear();
        for (;;) {
            const char* before = p;
            while (p < e && blank(*p))
                ++p;
            if (p == e)
                return gaveUp;
            if (*p == '/') {
                if (p + 1 < e && p[1] == '>') {
                    p += 2;
                    break;
                }
                return gaveUp;
            }
            // No blank was skipped when p is still at before, as in a="1"b="2".
            if (p == before || !nameStart(*p)) // attributes stand apart; a ROW with content is the parser's
                return gaveUp;
            const char* n = p;
            while (p < e && nameChar(*p))
                ++p;
            const std::string_view name(n, std::size_t(p - n));
            // The parser reports namespace declarations apart from the attributes, so they cannot
            // be handed over as one.
            if (name.substr(0, 5) == "xmlns")
                return gaveUp;
            while (p < e && blank(*p))
                ++p;
            if (p == e || *p != '=')
                return gaveUp;
            ++p;
            while (p < e && blank(*p))
                ++p;
            if (p == e || (*p != '"' && *p != '\''))
                return gaveUp;
            const char quote = *p++;
            // Looks for the same quote that opened the value; the other kind may stand inside it.
            const void* found = std::memchr(p, quote, std::size_t(e - p));
            if (!found)
                return gaveUp;
            const char* v = p;
            const char* vEnd = static_cast<const char*>(found);
            p = vEnd + 1;

            bool references = false, high = false;
            for (const char* c = v; c < vEnd; ++c) {
                const auto b = static_cast<unsigned char>(*c);
                if (!look[b])
                    continue;
                if (b >= 0x80)
                    high = true;
                else if (b == '&')
                    references = true;
                else
                    return gaveUp; // a control or '<'
            }
            const std::string_view raw(v, std::size_t(vEnd - v));
            // Only values with a byte above 127 pay for this check.
            if (high && !plainUtf8(raw))
                return gaveUp;

            const std::size_t id = intern(name, values_.size());
            // Comparing row numbers finds a repeat without clearing any table between rows.
            if (lastRow_[id] == rowNumber)
                return gaveUp; // a repeated attribute
            lastRow_[id] = rowNumber;
            Value value{id, references, v, vEnd, 0, 0};
            if (references) {
                // Kept as offsets because a later value of the row may make decoded_ grow and move
                // its bytes.
                value.from = decoded_.size();
                if (!decode(raw))
                    return gaveUp;
                value.to = decoded_.size();
            }
            values_.push_back(value);
        }
        // Pointers into the decoded text are taken once it has stopped growing.
        attributes_.clear();
        for (const Value& v : values_) {
            const char* b = v.decoded ? decoded_.data() + v.from : v.begin;
            const char* end = v.decoded ? decoded_.data() + v.to : v.end;
            // Five entries per attribute, so value i starts at entry 5 * i + 3 and ends before the
            // address in 5 * i + 4.
            attributes_.push_back(reinterpret_cast<const unsigned char*>(names_[v.name].data()));
            attributes_.push_back(nullptr);
            attributes_.push_back(nullptr);
            attributes_.push_back(reinterpret_cast<const unsigned char*>(b));
            attributes_.push_back(reinterpret_cast<const unsigned char*>(end));
        }
        // The pointers hold only during this call, as the next row reuses the buffers. A ROW
        // without attributes gives a count of 0, and the array pointer may then be null.
        if (!row(int(values_.size()), attributes_.data()))
            return gaveUp;
    }
}

} // namespace vx
