#include "memtable/DataPacketReader.h"
#include "core/Errors.h"
#include "core/Win1252Chunks.h"
#include "memtable/DataPacketRowScanner.h"
#include "memtable/DataPacketWriter.h"
#include "memtable/FieldText.h"
#include "memtable/Utf8Text.h"
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <map>
#include <mutex>
#include <unordered_map>

namespace vx {

namespace {

constexpr int rowOriginal = 1;
constexpr int rowDeleted = 2;
constexpr int rowInserted = 4;
constexpr int rowModified = 8;

std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

std::string_view sv(const xmlChar* s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// Where the parser is in the packet.
enum class Place { Outside, Packet, Metadata, Fields, Params, RowData, Row, Ignored };

} // namespace

// The parser's callbacks and what they collect.
struct DataPacketSax {
    DataPacketReader& reader;
    xmlParserCtxtPtr ctxt = nullptr;
    std::string failure; // first problem found by the callbacks
    std::vector<Place> stack;
    bool sawRoot = false;
    bool sawFields = false;
    bool addedLaterDone = false;

    // Field lookup by attribute name: by the parser's interned name pointer,
    // then by text (exact, then ignoring case).
    std::unordered_map<const xmlChar*, int> byPointer;
    std::unordered_map<std::string, int> byName;
    std::unordered_map<std::string, int> byUpperName;

    // Rows as read (one per ROW element, in document order).
    std::vector<int> rowStates;
    std::map<std::size_t, std::vector<FieldChange>> changedValues; // rows with RowState 8
    std::vector<long> changeLog;

    // Scratch space reused for every row.
    std::vector<std::pair<int, std::string_view>> values;
    std::vector<std::string> integerText;
    std::vector<std::size_t> seenInRow; // per field: the last row that gave it a value

    explicit DataPacketSax(DataPacketReader& r)
        : reader(r)
    {}

    void fail(const std::string& why)
    {
        if (failure.empty())
            failure = why;
        xmlStopParser(ctxt);
    }

    Place parent() const { return stack.empty() ? Place::Outside : stack.back(); }

    // The parser keeps one copy of each name, so the same name comes back as
    // the same pointer; rows usually list their values in the same places.
    std::vector<std::pair<const xmlChar*, int>> byPosition;

    int fieldAt(int position, const xmlChar* name)
    {
        if (std::size_t(position) < byPosition.size() && byPosition[std::size_t(position)].first == name)
            return byPosition[std::size_t(position)].second;
        int field = fieldOf(name);
        if (std::size_t(position) >= byPosition.size())
            byPosition.resize(std::size_t(position) + 1, {nullptr, -1});
        byPosition[std::size_t(position)] = {name, field};
        return field;
    }

    int fieldOf(const xmlChar* name)
    {
        auto it = byPointer.find(name);
        if (it != byPointer.end())
            return it->second;
        int field = -1;
        std::string text(sv(name));
        auto exact = byName.find(text);
        if (exact != byName.end()) {
            field = exact->second;
        } else {
            auto loose = byUpperName.find(upper(text));
            if (loose != byUpperName.end())
                field = loose->second;
        }
        byPointer.emplace(name, field);
        return field;
    }

    void startField(int nbAttributes, const xmlChar** attrs)
    {
        std::string name, type, width;
        for (int i = 0; i < nbAttributes; ++i) {
            std::string_view key = sv(attrs[i * 5]);
            std::string value(reinterpret_cast<const char*>(attrs[i * 5 + 3]),
                              reinterpret_cast<const char*>(attrs[i * 5 + 4]));
            if (key == "attrname")
                name = value;
            else if (key == "fieldtype")
                type = value;
            else if (key == "WIDTH" || key == "width")
                width = value;
        }
        if (name.empty())
            return fail("um campo (FIELD) não tem nome (attrname)");
        // Row values are attributes named after their field: a name that
        // cannot be an attribute name could never carry a value, and the
        // table could not be saved again.
        if (!DataPacketWriter::isXmlName(name))
            return fail("o nome do campo \"" + name + "\" não é válido");
        if (type == "nested")
            return; // a detail table held inside the row: not a column
        FieldDef def;
        def.name = name;
        def.type = DataPacketReader::typeOf(type);
        if (def.type == FieldType::String && !width.empty()) {
            auto w = FieldText::parseInteger(width);
            if (!w || *w < 0)
                return fail("largura inválida \"" + width + "\" do campo " + name);
            def.width = *w;
        }
        const FieldDef* known = layoutField(name);
        if (known) {
            def.type = known->type;
            def.width = known->type == FieldType::String ? known->width : 0;
        }
        if (reader.defs_.size() >= RowStore::maxFields)
            return fail("campos demais");
        if (byUpperName.count(upper(name)))
            return fail("o campo " + name + " aparece mais de uma vez");
        int index = int(reader.defs_.size());
        byName.emplace(name, index);
        byUpperName.emplace(upper(name), index);
        reader.defs_.push_back(std::move(def));
        reader.fromLayout_.push_back(known != nullptr);
        integerText.resize(reader.defs_.size());
        seenInRow.resize(reader.defs_.size(), 0);
    }

    // The column of that name in the layout the table is read for, if any.
    const FieldDef* layoutField(const std::string& name) const
    {
        if (!reader.layout_)
            return nullptr;
        const std::string wanted = upper(name);
        for (const FieldDef& def : reader.layout_->fields)
            if (upper(def.name) == wanted)
                return &def;
        return nullptr;
    }

    // Once the packet has described its columns, and before any row: the
    // layout's columns added later that it lacks, each placed after the
    // layout's column before it (first when none is there).
    void addColumnsAddedLater()
    {
        if (!reader.layout_ || addedLaterDone || !rowStates.empty())
            return;
        addedLaterDone = true;
        const std::vector<FieldDef>& fields = reader.layout_->fields;
        std::unordered_set<std::string> later;
        for (const std::string& name : reader.layout_->addedLater)
            later.insert(upper(name));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& def = fields[i];
            if (byUpperName.count(upper(def.name)) || !later.count(upper(def.name)))
                continue;
            if (reader.defs_.size() >= RowStore::maxFields)
                return fail("campos demais");
            std::size_t at = 0;
            for (std::size_t j = i; j-- > 0;) {
                const auto before = byUpperName.find(upper(fields[j].name));
                if (before != byUpperName.end()) {
                    at = std::size_t(before->second) + 1;
                    break;
                }
            }
            reader.defs_.insert(reader.defs_.begin() + std::ptrdiff_t(at), def);
            reader.fromLayout_.insert(reader.fromLayout_.begin() + std::ptrdiff_t(at), true);
            byName.clear();
            byUpperName.clear();
            for (std::size_t f = 0; f < reader.defs_.size(); ++f) {
                byName.emplace(reader.defs_[f].name, int(f));
                byUpperName.emplace(upper(reader.defs_[f].name), int(f));
            }
        }
        integerText.resize(reader.defs_.size());
        seenInRow.resize(reader.defs_.size(), 0);
    }

    void startParams(int nbAttributes, const xmlChar** attrs)
    {
        for (int i = 0; i < nbAttributes; ++i) {
            std::string text(reinterpret_cast<const char*>(attrs[i * 5 + 3]),
                             reinterpret_cast<const char*>(attrs[i * 5 + 4]));
            if (sv(attrs[i * 5]) != "CHANGE_LOG") {
                reader.params_.emplace_back(std::string(sv(attrs[i * 5])), std::move(text));
                continue;
            }
            std::size_t pos = 0;
            while (pos < text.size()) {
                while (pos < text.size() && text[pos] == ' ')
                    ++pos;
                std::size_t start = pos;
                while (pos < text.size() && text[pos] != ' ')
                    ++pos;
                if (pos == start)
                    break;
                auto n = FieldText::parseInteger(std::string_view(text).substr(start, pos - start));
                if (!n || *n < 0)
                    return fail("registro de alterações (CHANGE_LOG) inválido");
                changeLog.push_back(*n);
            }
            if (changeLog.size() % 3 != 0)
                return fail("registro de alterações (CHANGE_LOG) incompleto");
        }
    }

    void startRow(int nbAttributes, const xmlChar** attrs)
    {
        const auto& defs = reader.defs_;
        const std::size_t rowNumber = rowStates.size() + 1;
        int state = 0;
        values.clear();
        bool sorted = true;
        std::vector<FieldChange>* changes = nullptr;
        // RowState comes first when present; a modified row keeps its values apart.
        for (int i = 0; i < nbAttributes; ++i) {
            if (sv(attrs[i * 5]) == "RowState") {
                auto n = FieldText::parseInteger(std::string_view(reinterpret_cast<const char*>(attrs[i * 5 + 3]),
                                                                  std::size_t(attrs[i * 5 + 4] - attrs[i * 5 + 3])));
                if (!n || *n < 0)
                    return fail("estado de linha (RowState) inválido na linha " + std::to_string(rowNumber));
                state = *n;
            }
        }
        if (state & rowModified)
            changes = &changedValues[rowNumber - 1];
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar* key = attrs[i * 5];
            if (sv(key) == "RowState")
                continue;
            int field = fieldAt(i, key);
            if (field < 0)
                continue; // a value of no known column: left out
            // Names differing only in case name the same column: a row cannot
            // hold two values of one column (it could not be saved again).
            if (seenInRow[std::size_t(field)] == rowNumber)
                return fail("o campo " + defs[field].name + " tem mais de um valor na linha "
                            + std::to_string(rowNumber));
            seenInRow[std::size_t(field)] = rowNumber;
            std::string_view raw(reinterpret_cast<const char*>(attrs[i * 5 + 3]),
                                 std::size_t(attrs[i * 5 + 4] - attrs[i * 5 + 3]));
            std::string_view value = raw;
            if (defs[field].type == FieldType::Integer) {
                if (!raw.empty()) {
                    auto n = FieldText::parseInteger(raw);
                    if (!n)
                        return fail("valor \"" + std::string(raw) + "\" do campo " + defs[field].name + " na linha "
                                    + std::to_string(rowNumber) + " não é um número inteiro");
                    integerText[field] = std::to_string(*n);
                    value = integerText[field];
                }
            } else if (defs[field].width > 0) {
                value = Utf8Text::cutToChars(raw, std::size_t(defs[field].width));
                if (value.size() != raw.size() && reader.fromLayout_[std::size_t(field)])
                    return fail("o valor do campo " + defs[field].name + " na linha " + std::to_string(rowNumber)
                                + " tem mais de " + std::to_string(defs[field].width) + " caracteres");
            }
            if (value.size() > RowStore::maxValueBytes)
                return fail("valor longo demais no campo " + defs[field].name + " na linha "
                            + std::to_string(rowNumber));
            if (changes) {
                changes->push_back({field, std::string(value)});
                continue;
            }
            if (value.empty())
                continue;
            if (!values.empty() && values.back().first >= field)
                sorted = false;
            values.emplace_back(field, value);
        }
        if (!sorted)
            std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (changes)
            values.clear(); // the row's place is kept; its values are applied later
        reader.rows_.addSorted(values);
        rowStates.push_back(state);
    }

    void start(const xmlChar* localname, int nbAttributes, const xmlChar** attrs)
    {
        std::string_view name = sv(localname);
        Place here = Place::Ignored;
        switch (parent()) {
        case Place::Outside:
            if (name != "DATAPACKET")
                return fail("o elemento principal é " + std::string(name) + " e não DATAPACKET");
            sawRoot = true;
            here = Place::Packet;
            break;
        case Place::Packet:
            if (name == "METADATA")
                here = Place::Metadata;
            else if (name == "ROWDATA") {
                if (!sawFields)
                    return fail("os dados (ROWDATA) vêm antes da descrição dos campos (METADATA)");
                here = Place::RowData;
            }
            break;
        case Place::Metadata:
            if (name == "FIELDS") {
                here = Place::Fields;
                sawFields = true;
            } else if (name == "PARAMS") {
                startParams(nbAttributes, attrs);
                here = Place::Params;
            }
            break;
        case Place::Fields:
            if (name == "FIELD")
                startField(nbAttributes, attrs);
            break;
        case Place::RowData:
            if (name == "ROW") {
                startRow(nbAttributes, attrs);
                here = Place::Row;
            }
            break;
        default: break;
        }
        stack.push_back(here);
    }

    void end()
    {
        const Place closed = stack.back();
        stack.pop_back();
        if (closed == Place::Metadata)
            addColumnsAddedLater();
    }

    static void onStart(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*, int, const xmlChar**,
                        int nbAttributes, int, const xmlChar** attrs)
    {
        auto* self = static_cast<DataPacketSax*>(ctx);
        if (self->failure.empty())
            self->start(localname, nbAttributes, attrs);
    }
    static void onEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto* self = static_cast<DataPacketSax*>(ctx);
        if (self->failure.empty())
            self->end();
    }
    static void onDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        static_cast<DataPacketSax*>(ctx)->fail(
            "o arquivo traz uma declaração de tipo (DOCTYPE), que um pacote de dados não tem");
    }
    static void onError(void* ctx, xmlErrorPtr error)
    {
        auto* self = static_cast<DataPacketSax*>(ctx);
        if (!error || error->level < XML_ERR_ERROR || !self->failure.empty())
            return;
        std::string message = error->message ? error->message : "erro desconhecido";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        self->failure = "XML inválido na linha " + std::to_string(error->line) + ": " + message;
    }

    // Applies the change log: modified rows onto the rows they change, and
    // drops deleted rows.
    void mergeChangeLog()
    {
        const std::size_t n = rowStates.size();
        bool anyChange = !changeLog.empty();
        for (int s : rowStates)
            if (s & (rowOriginal | rowDeleted | rowModified))
                anyChange = true;
        if (!anyChange)
            return;

        std::vector<long> original(n, 0);
        for (std::size_t i = 0; i + 2 < changeLog.size(); i += 3) {
            long row = changeLog[i], orig = changeLog[i + 1], state = changeLog[i + 2];
            if (orig == row)
                orig = 0; // "1 1 64": changes in a detail table of the row itself
            if (row < 1 || std::size_t(row) > n || orig < 0 || std::size_t(orig) > n)
                throw DataPacketError("o registro de alterações (CHANGE_LOG) cita a linha " + std::to_string(row)
                                      + " ou " + std::to_string(orig) + ", que o pacote não tem");
            original[row - 1] = orig;
            if (rowStates[row - 1] == 0)
                rowStates[row - 1] = int(state);
        }

        std::vector<bool> keep(n, true);
        std::vector<std::size_t> base(n);
        for (std::size_t i = 0; i < n; ++i) {
            base[i] = i;
            int state = rowStates[i];
            bool modification = (state & rowModified) && (original[i] > 0 || !(state & rowInserted));
            if (modification) {
                std::size_t target;
                if (original[i] > 0)
                    target = std::size_t(original[i] - 1);
                else if (i > 0)
                    target = i - 1;
                else
                    throw DataPacketError("a primeira linha é uma alteração sem a linha que ela altera");
                if (target >= i)
                    throw DataPacketError("a alteração da linha " + std::to_string(i + 1)
                                          + " cita uma linha posterior");
                base[i] = base[target];
                reader.rows_.update(RowId(base[i]), changedValues[i]);
                keep[i] = false;
            } else if (state & rowModified) {
                // An inserted row that was then changed: its values are whole.
                reader.rows_.update(RowId(i), changedValues[i]);
            }
            if (state & rowDeleted) {
                keep[i] = false;
                if (original[i] > 0)
                    keep[base[std::size_t(original[i] - 1)]] = false;
                keep[base[i]] = false;
            }
        }
        reader.rows_.keepOnly(keep);
    }
};

FieldType DataPacketReader::typeOf(std::string_view fieldtype)
{
    static const char* integers[] = {"i4", "i2", "i1", "ui1", "ui2"};
    for (const char* t : integers)
        if (fieldtype == t)
            return FieldType::Integer;
    return FieldType::String;
}

// One run of the XML parser over a packet, fed in pieces.
// The platform's own packets may declare "windows-1252", which libxml2
// converts only through iconv (missing on Windows): the program's own
// converter is registered, on every system alike.
void useWin1252Converter()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        if (Win1252Chunks::claim()) {
            xmlNewCharEncodingHandler("WINDOWS-1252", Win1252Chunks::toUtf8, Win1252Chunks::fromUtf8);
            xmlAddEncodingAlias("WINDOWS-1252", "CP1252");
        }
    });
}

struct PacketParse {
    DataPacketSax sax;
    xmlSAXHandler handler;
    xmlParserCtxtPtr ctxt = nullptr;
    bool wellFormed = false;

    explicit PacketParse(DataPacketReader& reader)
        : sax(reader)
    {
        std::memset(&handler, 0, sizeof handler);
        useWin1252Converter();
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = &DataPacketSax::onStart;
        handler.endElementNs = &DataPacketSax::onEnd;
        handler.internalSubset = &DataPacketSax::onDoctype;
        handler.serror = &DataPacketSax::onError;
        ctxt = xmlCreatePushParserCtxt(&handler, &sax, nullptr, 0, nullptr);
        if (!ctxt)
            throw DataPacketError("memória insuficiente para ler o arquivo");
        sax.ctxt = ctxt;
        // Entities are replaced so that attribute values arrive decoded; a DTD is
        // refused (see onDoctype), so only the predefined entities exist.
        xmlCtxtUseOptions(ctxt, XML_PARSE_NOENT | XML_PARSE_NONET);
    }
    ~PacketParse() { xmlFreeParserCtxt(ctxt); }
    PacketParse(const PacketParse&) = delete;
    PacketParse& operator=(const PacketParse&) = delete;

    // False once anything went wrong.
    bool feed(std::string_view bytes)
    {
        const std::size_t chunk = 4 << 20;
        std::size_t pos = 0;
        while (pos < bytes.size() && sax.failure.empty()) {
            std::size_t len = std::min(chunk, bytes.size() - pos);
            if (xmlParseChunk(ctxt, bytes.data() + pos, int(len), 0) != 0 && sax.failure.empty())
                sax.failure = "XML inválido";
            pos += len;
        }
        return sax.failure.empty();
    }

    // Ends the document and raises what was wrong with it.
    void finish()
    {
        if (sax.failure.empty())
            xmlParseChunk(ctxt, nullptr, 0, 1);
        wellFormed = ctxt->wellFormed != 0;
        if (!sax.failure.empty())
            throw DataPacketError(sax.failure);
        if (!wellFormed)
            throw DataPacketError("XML inválido");
        if (!sax.sawRoot)
            throw DataPacketError("não há elemento DATAPACKET");
        if (sax.reader.defs_.empty())
            throw DataPacketError("o pacote não descreve nenhum campo");
    }
};

namespace {

// The encoding a packet's XML declaration names ("" when it names none).
std::string declaredEncoding(std::string_view packet)
{
    std::string_view head = packet.substr(0, std::min<std::size_t>(packet.size(), 256));
    if (head.substr(0, 5) != "<?xml")
        return {};
    head = head.substr(0, head.find("?>"));
    const std::size_t at = head.find("encoding");
    if (at == std::string_view::npos)
        return {};
    std::size_t i = at + 8;
    while (i < head.size()
           && (head[i] == ' ' || head[i] == '=' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    if (i >= head.size() || (head[i] != '"' && head[i] != '\''))
        return "?";
    const std::size_t close = head.find(head[i], i + 1);
    return close == std::string_view::npos ? "?" : upper(head.substr(i + 1, close - i - 1));
}

} // namespace

std::string_view DataPacketReader::checkedText(std::string_view packet, const std::string& encoding, bool utf16,
                                               std::string& converted)
{
    if (utf16)
        return packet; // the parser checks every unit
    const bool utf8 = encoding.empty() || encoding == "UTF-8" || encoding == "UTF8";
    const bool win1252 = encoding == "WINDOWS-1252" || encoding == "CP1252";
    if (!utf8 && !win1252)
        return packet; // another declared code page: the parser converts and checks it
    if (utf8 && Utf8Text::isValid(packet))
        return packet;

    // Not valid UTF-8. Without a declaration, 8-bit text with no UTF-8
    // sequence in it is the platform's own Windows-1252; a UTF-8 sequence
    // beside a byte that is not one means UTF-8 text with a damaged byte.
    const std::size_t bad = Utf8Text::firstInvalid(packet);
    if (encoding.empty() && Utf8Text::hasMultiByteSequence(packet))
        throw DataPacketError("o texto está em UTF-8, mas o byte " + std::to_string(bad + 1)
                              + " do arquivo não é UTF-8 válido");
    if (utf8 && !encoding.empty())
        throw DataPacketError("o byte " + std::to_string(bad + 1) + " do arquivo não é UTF-8 válido");
    const std::size_t undefined = Utf8Text::firstWithoutWin1252Character(packet);
    if (undefined != std::string_view::npos)
        throw DataPacketError("o byte " + std::to_string(undefined + 1)
                              + " do arquivo não tem caractere no código Windows-1252");
    if (win1252)
        return packet; // declared: the parser converts it
    converted = Utf8Text::fromWin1252(packet);
    return converted;
}

void DataPacketReader::read(std::string_view packet, const PacketLayout* layout)
{
    defs_.clear();
    rows_.clear();
    params_.clear();
    fromLayout_.clear();
    layout_ = layout;
    if (packet.empty())
        throw DataPacketError("o arquivo está vazio");

    // Without an encoding declaration XML means UTF-8; the platform's own
    // files are 8-bit Windows-1252 text without one, so such bytes are read
    // in that code page.
    std::string converted;
    const std::string encoding = declaredEncoding(packet);
    bool utf16 = packet.size() >= 2
        && ((packet[0] == '\xFF' && packet[1] == '\xFE') || (packet[0] == '\xFE' && packet[1] == '\xFF'));
    packet = checkedText(packet, encoding, utf16, converted);

    // UTF-8 packets in the plain form have their rows read straight from the
    // bytes; any other packet, or one that turns out not to be plain, is read
    // by the parser alone, from the start.
    if (rowReading_ == PacketRows::PlainWhenPossible && !utf16
        && (encoding.empty() || encoding == "UTF-8" || encoding == "UTF8") && readPlainRows(packet))
        return;
    defs_.clear();
    rows_.clear();
    params_.clear();
    fromLayout_.clear();
    PacketParse parse(*this);
    parse.feed(packet);
    parse.finish();
    parse.sax.mergeChangeLog();
}

bool DataPacketReader::readPlainRows(std::string_view packet)
{
    const std::size_t tag = packet.find("<ROWDATA>");
    if (tag == std::string_view::npos)
        return false;
    const std::size_t rowsFrom = tag + 9;
    PacketParse parse(*this);
    // The parser reads the packet up to the rows: it must then stand inside
    // the packet's ROWDATA (not in a comment or anywhere else).
    if (!parse.feed(packet.substr(0, rowsFrom)) || parse.sax.stack.size() != 2
        || parse.sax.stack.back() != Place::RowData)
        return false;
    static const xmlChar kRow[] = "ROW";
    DataPacketRowScanner scanner;
    constexpr long long kRowsPerReport = 4096;
    long long read = 0;
    const std::size_t end = scanner.scan(packet.substr(rowsFrom), [&](int count, const unsigned char** attributes) {
        if (rowsRead && read % kRowsPerReport == 0)
            rowsRead(read);
        ++read;
        parse.sax.start(kRow, count, attributes);
        parse.sax.end();
        return parse.sax.failure.empty();
    });
    if (end == DataPacketRowScanner::gaveUp || !parse.feed(packet.substr(rowsFrom + end)))
        return false;
    try {
        parse.finish();
    } catch (const DataPacketError&) {
        return false; // the parser alone says what is wrong, and where
    }
    parse.sax.mergeChangeLog();
    return true;
}

} // namespace vx
