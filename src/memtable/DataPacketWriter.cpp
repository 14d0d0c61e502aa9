/*
 * Turns a table's field definitions, named values and stored rows into one XML text. The work is a
 * single pass from front to back: the field list and the named values come first, then one ROW
 * element per stored row, in store order and not in the order shown. The write() that returns a
 * string only collects the pieces the other one hands out. The writer keeps references to its
 * inputs, so they must outlive it and stay unchanged while it runs. Text that XML cannot hold ends
 * the pass with an AppError.
 */
#include "memtable/DataPacketWriter.h"
#include "core/Errors.h"
#include "memtable/Utf8Text.h"
#include <algorithm>
#include <array>
#include <vector>

namespace vx {

DataPacketWriter::DataPacketWriter(const std::string& tableName, const std::vector<FieldDef>& defs,
                                   const RowStore& rows, const PacketParams* params)
    : tableName_(tableName)
    , defs_(defs)
    , rows_(rows)
    , params_(params)
{}

// A null pointer and an empty list give the same empty element. Otherwise the attributes keep the
// order of the list. A throw leaves `out` half written, so the packet has to be given up.
void DataPacketWriter::appendParams(std::string& out) const
{
    if (!params_ || params_->empty()) {
        out.append("<PARAMS/>");
        return;
    }
    out.append("<PARAMS");
    for (const auto& [name, value] : *params_) {
        // CHANGE_LOG is the packet's own: a reader would take the value for
        // a log of changes to its rows.
        if (!isXmlName(name) || name == "CHANGE_LOG")
            throw AppError("O nome do parâmetro \"" + name + "\" da tabela " + tableName_
                           + " não pode ser gravado no arquivo.");
        out.append(" ").append(name).append("=\"");
        for (const char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '&': out.append("&amp;"); break;
            case '<': out.append("&lt;"); break;
            case '>': out.append("&gt;"); break;
            case '"': out.append("&quot;"); break;
            case '\t': out.append("&#9;"); break;
            case '\n': out.append("&#10;"); break;
            case '\r': out.append("&#13;"); break;
            default:
                if (c < 0x20)
                    throw AppError("O parâmetro " + name + " da tabela " + tableName_
                                   + " contém um caractere de controle (código " + std::to_string(c)
                                   + ") que não pode ser gravado no arquivo.");
                out.push_back(ch);
            }
        }
        // Checked after the loop, so here a control character is reported before bad UTF-8;
        // appendValue() reports them the other way round.
        if (!Utf8Text::isValid(value))
            throw AppError("O parâmetro " + name + " da tabela " + tableName_
                           + " contém bytes que não formam texto UTF-8 e não pode ser gravado no arquivo.");
        out.push_back('"');
    }
    out.append("/>");
}

void DataPacketWriter::appendValue(std::string& out, std::string_view value, int field, RowId row) const
{
    // Bytes that need a reference, a refusal or (above 127) a check that the
    // text is UTF-8; all others are copied in runs.
    static const auto special = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 0x20; ++c)
            t[std::size_t(c)] = true;
        for (unsigned char c : {'&', '<', '>', '"'})
            t[c] = true;
        for (int c = 0x80; c < 0x100; ++c)
            t[std::size_t(c)] = true;
        return t;
    }();
    const auto notUtf8 = [&] {
        return AppError("O campo " + defs_[field].name + " da linha " + std::to_string(row + 1) + " da tabela "
                        + tableName_ + " contém bytes que não formam texto UTF-8 e não pode ser gravado no arquivo.");
    };
    bool utf8Checked = false;
    // Start of the run not yet copied. For A&B the loop acts at i = 1: it writes A and the
    // reference, then sets plainFrom to 2, and the append after the loop writes B. A value with
    // nothing to replace is copied by that last append alone.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (!special[c])
            continue;
        // All bytes before i are ASCII, so the check can start here without splitting a character.
        // The bytes themselves stay in the current run.
        if (c >= 0x80) {
            // The rest of the text is checked at its first such byte.
            if (!utf8Checked && !Utf8Text::isValid(value.substr(i)))
                throw notUtf8();
            utf8Checked = true;
            continue;
        }
        const char* entity = nullptr;
        std::size_t length = 0;
        switch (c) {
        case '&':
            entity = "&amp;";
            length = 5;
            break;
        case '<':
            entity = "&lt;";
            length = 4;
            break;
        case '>':
            entity = "&gt;";
            length = 4;
            break;
        case '"':
            entity = "&quot;";
            length = 6;
            break;
        case '\t':
            entity = "&#9;";
            length = 4;
            break;
        case '\n':
            entity = "&#10;";
            length = 5;
            break;
        case '\r':
            entity = "&#13;";
            length = 5;
            break;
        // Reached only by the codes below 32 that have no reference. The whole value is checked,
        // since bad bytes may also follow this one.
        default:
            // Text that is not UTF-8 is the first thing said of a value.
            if (!Utf8Text::isValid(value))
                throw notUtf8();
            throw AppError("O campo " + defs_[field].name + " da linha " + std::to_string(row + 1) + " da tabela "
                           + tableName_ + " contém um caractere de controle (código " + std::to_string(c)
                           + ") que não pode ser gravado no arquivo.");
        }
        out.append(value.data() + plainFrom, i - plainFrom);
        out.append(entity, length);
        plainFrom = i + 1;
    }
    out.append(value.data() + plainFrom, value.size() - plainFrom);
}

// Digits, '-' and '.' are allowed only after the first byte: A2 passes, 2A fails, and so do an
// empty name and one with a space or a colon. Every byte above 127 counts as a letter, so the
// UTF-8 check at the end is still needed.
bool DataPacketWriter::isXmlName(std::string_view name)
{
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return Utf8Text::isValid(name);
}

int DataPacketWriter::longestValue(int field) const
{
    // A text field without a width (read from a packet that gave none) is
    // written with the width of its longest value, so that nothing is cut
    // when the packet is read back.
    std::size_t longest = 1;
    // A text has no more characters than bytes, so values whose byte size is not above the longest
    // so far need no counting. A field with only empty values gets width 1.
    for (RowId r = 0; r < rows_.size(); ++r) {
        std::string_view v = rows_.value(r, field);
        if (v.size() > longest)
            longest = std::max(longest, Utf8Text::charCount(v));
    }
    return static_cast<int>(longest);
}

std::string DataPacketWriter::write() const
{
    std::string all;
    all.reserve(256 + rows_.size() * 128);
    write([&all](std::string_view piece) { all.append(piece); });
    return all;
}

// The size is looked at only after a whole row, so a piece may pass 1,048,576 bytes by part of a
// row but never splits one. The view given to `sink` is good only during the call, as the buffer
// is cleared right after. A bad field or parameter name throws before the first piece is handed
// out; a bad value may throw after some have gone.
void DataPacketWriter::write(const std::function<void(std::string_view)>& sink) const
{
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    std::string out;
    out.reserve(kPiece + 64 * 1024);
    out.append("<?xml version=\"1.0\" standalone=\"yes\"?>\n");
    out.append("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        const auto& f = defs_[i];
        if (!isXmlName(f.name))
            throw AppError("O nome do campo \"" + f.name + "\" da tabela " + tableName_
                           + " não pode ser gravado no arquivo.");
        out.append("<FIELD attrname=\"");
        out.append(f.name);
        if (f.type == FieldType::Integer) {
            out.append("\" fieldtype=\"i4\"/>");
        } else {
            out.append("\" fieldtype=\"string\" WIDTH=\"");
            out.append(std::to_string(f.width > 0 ? f.width : longestValue(int(i))));
            out.append("\"/>");
        }
    }
    out.append("</FIELDS>");
    appendParams(out);
    out.append("</METADATA><ROWDATA>");
    // What comes before each field's value: ' NAME="'.
    std::vector<std::string> opening(defs_.size());
    // Joined once instead of for each value. The names need no escaping because isXmlName() has
    // accepted them all above.
    for (std::size_t i = 0; i < defs_.size(); ++i)
        opening[i] = " " + defs_[i].name + "=\"";
    for (RowId r = 0; r < rows_.size(); ++r) {
        out.append("<ROW", 4);
        rows_.forEach(r, [&](int field, std::string_view value) {
            out.append(opening[std::size_t(field)]);
            appendValue(out, value, field, r);
            out.push_back('"');
        });
        out.append("/>", 2);
        if (out.size() >= kPiece) {
            sink(out);
            out.clear();
        }
    }
    out.append("</ROWDATA></DATAPACKET>\n");
    sink(out);
}

} // namespace vx
