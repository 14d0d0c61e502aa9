#pragma once
// One look at the chart of accounts for one merge. The merge hands over the
// account codes of the rows it will append, each code once, in the order it
// first needs them; every answer is the one the lookup of that code on the
// data module's connection (SELECT * FROM CONPLA_TCE WHERE BALCO = ?, first
// row returned) gives at that moment.
//
// When the engine compares BALCO byte for byte (a text column in the
// character set's own collation), the chart is read once, the code, name
// and type columns only, and the codes made only of plain ASCII are matched
// in memory as the engine matches them: trailing blanks do not count, and
// the first row read for a code wins (the lookup's first row, as both read
// the table in its stored order). Every other code, and every code when the
// column's collation compares otherwise (a case- or accent-insensitive one,
// say), is looked up by itself, once. Nothing is kept after the merge.
//
// Errors: when the columns or the chart cannot be read, every code is looked
// up by itself instead. A failure of a code's own lookup is kept and raised
// by answer() for that code, so that the rows before it are merged as they
// were when every row was looked up by itself; the codes after it are not
// looked up. A lost connection thus reaches the merge at its first appended
// row, as the first lookup's failure.
#include "data/ConplaRow.h"
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

class TDM;

class ChartRead {
public:
    enum class Way {
        Auto,    // one read of the chart where the comparison allows it
        PerCode, // every code looked up by itself
    };

    explicit ChartRead(TDM& dm, Way way = Way::Auto);

    // Looks up these codes (distinct, in the order the merge first needs them).
    void lookUp(const std::vector<std::string>& codes);
    // The answer for a code; a code that lookUp() did not answer is looked up
    // now. Raises the failure kept for the code, if any.
    ConplaRow answer(const std::string& code);

    // Whether lookUp() read the whole chart (false: only codes by themselves).
    bool readWholeChart() const { return wholeChart_; }
    // How many codes lookUp() looked up by themselves.
    size_t codesLookedUpAlone() const { return alone_; }

    // Whether the engine's comparison of this code with the column is plain
    // byte equality, trailing blanks aside: the code is printable ASCII.
    static bool plainCode(const std::string& code);
    // The code without its trailing blanks.
    static std::string withoutTrailingBlanks(const std::string& code);

private:
    struct Columns {
        bool found = false;      // the table has a BALCO column
        bool byteEqual = false;  // its collation compares bytes
        std::string titco, tipo; // names of the name and type columns ("" when none)
    };
    struct Answer {
        ConplaRow row;
        std::exception_ptr error;
    };

    Columns readColumns();
    void readChart(const Columns& columns, const std::vector<std::string>& codes);
    void lookUpAlone(const std::vector<std::string>& codes);

    TDM& dm_;
    Way way_;
    bool wholeChart_ = false;
    size_t alone_ = 0;
    std::unordered_map<std::string, Answer> answers_;
};

} // namespace vx
