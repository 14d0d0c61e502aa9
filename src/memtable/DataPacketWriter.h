#pragma once
// Writes a table as an XML data packet:
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="ENTIDADE" fieldtype="i4"/>
//     <FIELD attrname="CONTACONTABIL" fieldtype="string" WIDTH="20"/> ...
//   </FIELDS><PARAMS/></METADATA><ROWDATA>
// (the table's named values, when it has any, are attributes of PARAMS:
//   <PARAMS ARQUIVO1_MES="3" SALVO_EM="2026-12-18T14:05:00-03:00"/>)
//     <ROW ENTIDADE="1" CONTACONTABIL="111110100" .../> ...
//   </ROWDATA></DATAPACKET>
// Only non-empty values are written. The text is UTF-8; the characters of
// markup (& < > ") and tab, carriage return and line feed are written as
// references so that every value reads back exactly as it was.
#include "memtable/MemTable.h"
#include "memtable/RowStore.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class DataPacketWriter {
public:
    DataPacketWriter(const std::string& tableName, const std::vector<FieldDef>& defs, const RowStore& rows,
                     const PacketParams* params = nullptr);

    // The whole packet. Raises AppError when a value holds something that XML
    // cannot carry (a control character, or bytes that are not UTF-8).
    std::string write() const;
    // The same packet handed to `sink` in pieces of about a megabyte, in order.
    void write(const std::function<void(std::string_view)>& sink) const;

    // True when `name` can be written as an XML attribute name.
    static bool isXmlName(std::string_view name);

private:
    int longestValue(int field) const;
    void appendValue(std::string& out, std::string_view value, int field, RowId row) const;

    const std::string& tableName_;
    const std::vector<FieldDef>& defs_;
    const RowStore& rows_;
    const PacketParams* params_;
    void appendParams(std::string& out) const;
};

} // namespace vx
