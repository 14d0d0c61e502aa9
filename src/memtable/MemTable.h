#pragma once
// In-memory table in the manner of a client dataset: field definitions, a
// current row, append/edit/post, locate on several fields (hashed), an order
// by a field list (stable), a display filter, suspended display updates, and
// the XML data packet for saving and loading.
//
// Values are UTF-8 text. An integer field stores its value as decimal text;
// empty text means null. A text value longer than its field is cut to the
// field's width in characters (code points), never in bytes.
//
// Order: rows are ordered by the index fields, text by code point (byte order
// of UTF-8, so case-sensitive, accents after ASCII), integers numerically with
// null first; rows with equal keys keep the order in which they were added.
//
// Filter expressions: FIELD = 'value' joined by AND, as the windows write them
// ("SITUACAO = 'DF' AND TIPOCONTA = 'A' "); comparison is exact.
//
// Rows are kept compactly (only non-empty values are stored) so that a table of
// half a million rows with eighty columns stays small. The ordered and filtered
// view is rebuilt only when it is next needed, never once per added row, so
// appending many rows costs O(n log n) overall; suspend display updates
// (disableControls) during bulk work so that observers do not ask for it.
//
// Operations on a closed table raise DatasetError "<table>: Cannot perform this
// operation on a closed dataset"; edit() without a row raises "<table>: Cannot
// perform this operation on an empty dataset"; setValue() outside append/edit
// raises "<table>: Dataset not in edit or insert mode".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

enum class FieldType { String, Integer };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int width = 0; // characters, for String
};

// The columns of a table that reads a packet knowing them (loadFromFile):
// every column of `fields` keeps its type and width whatever the packet says
// of it. A column named in `addedLater` that the packet lacks (a packet
// written before the column existed) is read empty, placed after the column
// before it in `fields`; a packet lacking any other column is read as it is.
struct PacketLayout {
    PacketLayout(std::vector<FieldDef> known, std::vector<std::string> later = {})
        : fields(std::move(known))
        , addedLater(std::move(later))
    {}
    std::vector<FieldDef> fields;
    std::vector<std::string> addedLater;
};

// Named values the table keeps beside its rows and writes with them (the
// attributes of the packet's PARAMS element), in the order they were set.
using PacketParams = std::vector<std::pair<std::string, std::string>>;

// How the rows of a data packet are read. Rows in the plain form (the form
// this program writes, in UTF-8) are read straight from the bytes, which is
// much faster; any other packet goes through the XML parser. Reading every
// packet through the parser gives the same table or the same refusal.
enum class PacketRows { PlainWhenPossible, ParserOnly };

// Observer for views of the table (the grid model). Calls are suppressed while
// controls are disabled; enableControls() then sends one reset.
class MemTableObserver {
public:
    virtual ~MemTableObserver() = default;
    virtual void tableReset() = 0;                  // rows, order or filter changed
    virtual void rowChanged(int viewIndex) = 0;     // values of one shown row changed
    virtual void currentChanged(int viewIndex) = 0; // the current row moved (-1: none)
};

class MemTable {
public:
    explicit MemTable(std::string name = {});
    ~MemTable();
    MemTable(const MemTable&) = delete;
    MemTable& operator=(const MemTable&) = delete;

    const std::string& name() const;
    void setName(std::string name); // the name that error messages carry

    // --- structure and life cycle -------------------------------------------
    void setFieldDefs(std::vector<FieldDef> defs);
    const std::vector<FieldDef>& fieldDefs() const;
    int fieldCount() const;
    int fieldIndex(std::string_view fieldName) const; // case-insensitive; -1 if none
    int field(
        std::string_view fieldName) const; // as fieldIndex, throws DatasetError "<table>: Field '<name>' not found"
    void createDataSet();                  // (re)creates the table from its field definitions, empty and open
    void emptyDataSet();                   // removes every row
    void close();
    bool active() const;

    // --- rows as shown (order and filter applied) ----------------------------
    int recordCount() const; // rows shown
    int totalCount() const;  // all rows, ignoring the filter
    int recNo() const;       // 1-based position of the current row among those shown; 0 when none
    bool isEmpty() const { return recordCount() == 0; }
    void first();
    void next();
    bool eof() const;
    void moveToView(int viewIndex);                           // 0-based
    std::string_view valueAt(int viewIndex, int field) const; // for views; "" for null
    // A value of any row by its place in the order of adding (0 .. totalCount() - 1),
    // whether the filter shows the row or not; "" for null or out of range.
    std::string_view storedValueAt(int row, int field) const;

    // --- the current row ------------------------------------------------------
    std::string_view value(int field) const; // "" when null or no current row
    std::string_view value(std::string_view fieldName) const;
    bool isNull(int field) const;
    std::optional<int32_t> asInteger(int field) const;

    // --- editing ----------------------------------------------------------------
    // append() adds a new empty row that becomes current and stays pending until
    // post(); moving to another row (first/next/locate/moveToView) posts it.
    void append();
    void edit();
    // Sets a value of the current (pending or edited) row. Text is cut to the
    // field width; for an integer field the text must be a whole number in
    // 32-bit range (leading/trailing blanks allowed) or empty (null), else a
    // ConversionError "'<text>' is not a valid integer value" is raised.
    void setValue(int field, std::string_view text);
    void setValue(std::string_view fieldName, std::string_view text);
    void setInteger(int field, int32_t v);
    void setNull(int field);
    void post();
    void cancel();
    bool editing() const; // append or edit pending

    // --- locate ----------------------------------------------------------------
    // Finds the first row (in shown order, ignoring the filter) whose fields equal
    // the given values exactly and makes it current. Hashed: O(1) on average.
    // Rows hidden by the filter are found too, so a merge never adds a second
    // row for a key the display filter hides; such a row is current with
    // recNo() 0, and next() goes on with the next shown row after it. Integer
    // values are compared as numbers (" 7" finds 7). Not found: the cursor stays.
    bool locate(const std::vector<int>& fields, const std::vector<std::string_view>& values);
    // The row locate() would make current, by its number (-1 when none),
    // without moving; and a move to a row so found, which must still be in
    // the table. For a caller that finds its rows ahead of moving to them.
    int64_t findRow(const std::vector<int>& fields, const std::vector<std::string_view>& values);
    // findRow for many keys: `keyOf(i, values)` fills the values of key i, for
    // i in [0, count), and may only read tables. On a large table the
    // lookups run in two halves at once.
    using KeyOf = std::function<void(std::size_t i, std::vector<std::string_view>& values)>;
    std::vector<int64_t> findRows(const std::vector<int>& fields, std::size_t count, const KeyOf& keyOf);
    void moveToRow(int64_t row);

    // --- order -----------------------------------------------------------------
    void setIndexFieldNames(std::string_view names); // "ENTIDADE;CONTACONTABIL"; empty = insertion order
    const std::string& indexFieldNames() const;

    // --- filter ----------------------------------------------------------------
    void setFilterText(std::string_view expression); // throws DatasetError for an expression it cannot read
    const std::string& filterText() const;
    void setFiltered(bool on); // moves to the first row
    bool filtered() const;

    // --- display updates ----------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;
    void addObserver(MemTableObserver* o);
    void removeObserver(MemTableObserver* o);

    // --- named values kept with the table -----------------------------------------
    // Written into the packet's PARAMS element and read back from it; a packet
    // without them reads back with none. Creating the table lets them go;
    // loading a packet replaces them. A name must be an XML name other than
    // the packet's own CHANGE_LOG, or saving refuses it.
    void setParam(const std::string& name, const std::string& value);
    // The value of a named value ("" when the table has none of that name).
    std::string param(const std::string& name) const;
    const PacketParams& params() const;
    void clearParams();

    // --- persistence (the XML data packet) -------------------------------------
    // Writes every row (ignoring the filter, in the order of adding) to a
    // temporary file beside `path` and replaces `path` only when the new file is
    // complete and flushed; on failure the previous file is untouched and an
    // AppError "Não foi possível gravar o arquivo <path>: <reason>" is raised.
    // A value holding a control character other than tab, CR and LF cannot be
    // carried by XML: saving then raises an AppError naming the field and row
    // before anything is written. Callers must not delete the old file first.
    void saveToFile(const std::string& path);
    // Replaces structure and rows with those of the packet (the order and the
    // filter are kept when the new fields still have them). A file it cannot read
    // raises an AppError "O arquivo de análise salvo está danificado ou não é um
    // pacote de dados: <path> (<reason>)" and leaves the table as it was.
    void loadFromFile(const std::string& path);
    // Same, for a table whose columns are known: the columns of `layout` keep
    // its type and width whatever the packet says of them, and a value longer
    // than its column makes the file damaged (nothing is ever cut to fit);
    // the columns it adds later are there even when the packet lacks them.
    // `rowsRead` (optional) is told now and then how many rows were read
    // (see DataPacketReader::rowsRead); what it raises stops the reading,
    // the table left as it was.
    void loadFromFile(const std::string& path, const PacketLayout& layout,
                      PacketRows rows = PacketRows::PlainWhenPossible,
                      const std::function<void(long long rowsRead)>& rowsRead = {});
    std::string saveToString();
    void loadFromString(std::string_view packet, PacketRows rows = PacketRows::PlainWhenPossible);

private:
    void loadPacket(std::string_view packet, const std::string& source, const PacketLayout* layout, PacketRows rows,
                    const std::function<void(long long)>& rowsRead = {});

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vx
