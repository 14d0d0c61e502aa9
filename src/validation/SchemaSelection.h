#pragma once
// Which official AUDESP schema a file needs, by the text of its schema
// reference: a fixed table of keys tried in order on the upper-cased
// reference (the longer "_14"/"_13" keys before the keys they contain).
#include "data/XsdBaseNames.h"
#include <QString>

namespace vx {

class SchemaSelection {
public:
    struct Row {
        const char* key;
        const char* subfolder;
        QString XsdBaseNames::*baseName;
    };

    // The first row whose key occurs in the upper-cased reference, or null.
    static const Row* match(const QString& schemaReference);

    // folder + separator + subfolder + separator + base name + ".XSD", joined
    // with nothing else between them (the folder is used as it is).
    static QString expectedPath(const Row& row, const QString& folder, const XsdBaseNames& names);
};

} // namespace vx
