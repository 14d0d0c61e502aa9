#pragma once
// Reads an XML data packet: the packets this program writes, and those that
// the platform's own client tables write, which may also carry
//  - a change log not yet merged: ROW elements with a RowState attribute
//    (1 original, 2 deleted, 4 inserted, 8 modified - holding only the changed
//    values -, 64 changes of a detail table) and the CHANGE_LOG attribute of
//    PARAMS, a list of triples "row original-row state" (rows counted from 1);
//  - more field types ("i2", "fixed", "date", "r8", ...) and attributes;
//  - 8-bit Windows-1252 text with no encoding declared.
// The result holds each row's latest values, without deleted rows. Integer
// types become integer fields; every other type becomes a text field (with the
// packet's WIDTH, or no width when it gives none). An encoding declaration is
// honoured; without one, bytes that are valid UTF-8 are read as UTF-8, and
// 8-bit text with no UTF-8 sequence at all as Windows-1252. Bytes that are not
// valid in the encoding that applies (a stray byte in UTF-8 text, a byte
// Windows-1252 has no character for) make the packet damaged: reading them in
// another code page would alter every name and value silently.
//
// A reader given the layout of the table it reads for (read(packet, layout))
// takes the type and width of every column it knows from that layout, not from
// the packet, and refuses a value longer than its column: a tampered width
// never cuts a value, and a value is never cut to fit. The layout's columns
// added later that the packet does not describe are added to its own, empty
// in every row, as a row without a value of a column reads.
// No DTD is accepted and nothing is ever fetched from the network.
#include "memtable/MemTable.h"
#include "memtable/RowStore.h"
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Why a packet could not be read (Portuguese text, without the file name).
class DataPacketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataPacketReader {
public:
    // `rows`: whether rows in the plain form may be read straight from the
    // bytes (see PacketRows).
    explicit DataPacketReader(PacketRows rows = PacketRows::PlainWhenPossible)
        : rowReading_(rows)
    {}

    // Reads `packet`; raises DataPacketError when it is not a readable packet.
    // With a `layout`, the columns it names (without regard to case) take its
    // type and width (see above).
    void read(std::string_view packet, const PacketLayout* layout = nullptr);

    // Told how many rows were read, now and then (every few thousand rows)
    // while the rows of the plain form are read; it may raise to stop the
    // reading, which then keeps nothing.
    std::function<void(long long rowsRead)> rowsRead;

    std::vector<FieldDef>& fieldDefs() { return defs_; }
    RowStore& rows() { return rows_; }
    // The attributes of the packet's PARAMS element, in order, but its log
    // of changes (CHANGE_LOG), which the rows already take in.
    PacketParams& params() { return params_; }

    // The field type that a packet's fieldtype attribute stands for.
    static FieldType typeOf(std::string_view fieldtype);

private:
    friend struct DataPacketSax;
    friend struct PacketParse;
    // Reads a UTF-8 packet whose rows have the plain form, the rows straight
    // from the bytes; false (with nothing kept) when it does not have it.
    bool readPlainRows(std::string_view packet);

    // Raises DataPacketError when the bytes are not valid in the packet's
    // encoding; gives the packet as UTF-8 (converted into `converted` when it
    // was Windows-1252 text).
    static std::string_view checkedText(std::string_view packet, const std::string& encoding, bool utf16,
                                        std::string& converted);

    PacketRows rowReading_;
    std::vector<FieldDef> defs_;
    RowStore rows_;
    PacketParams params_;
    const PacketLayout* layout_ = nullptr;
    std::vector<bool> fromLayout_; // per field: its type and width come from the layout
};

} // namespace vx
