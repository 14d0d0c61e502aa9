#pragma once
// The definition of one result column of a query, as the data layer reads it
// from the statement: name, type, width and the flags that the dataset rules
// adjust (required, part of the update key, unique).
#include <string>

namespace vx {

enum class FbType {
    Text,
    FixedText,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Double,
    Numeric,
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob,
    BinaryBlob,
    Other
};

struct FbFieldDef {
    std::string name;     // column name or alias, UTF-8
    std::string relation; // table the column comes from ("" for expressions)
    std::string origin;   // the table's column name
    FbType type = FbType::Other;
    int width = 0;         // characters for text, bytes otherwise
    int scale = 0;         // for scaled numbers (negative = decimals)
    bool required = false; // NOT NULL
    bool inKey = false;    // part of the table's primary key
    bool unique = false;   // sole column of a primary or unique key
};

} // namespace vx
