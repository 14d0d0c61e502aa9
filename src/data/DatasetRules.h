#pragma once
// Program-wide rules of every query's fields, and the two command-line
// switches that control them. Fields whose names mark them as surrogate keys
// ("PK_" prefix) are neither required, nor part of the update key, nor
// unique; the field named "DB" is not required. The rules apply unless the
// program runs in design mode (second argument "design") without the
// ignore-keys switch (third argument "ignorapk"). Both tests are
// case-sensitive, and the switches are read once, at start.
#include "firebird/FbFieldDef.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class DatasetRules {
public:
    // Reads the switches from the program's arguments (program name first).
    // Called once at start; until then they are read from the running
    // application's arguments on first use.
    static void readCommandLine(const QStringList& arguments);
    static void readCommandLine(int argc, char** argv);

    static bool designMode();
    static bool ignoreKeys();
    // True when the field rules are to be applied.
    static bool rulesApply();

    // Names are tested after upper-casing them with the user's locale.
    static bool isKeyName(const QString& name);
    static bool isDatabaseNameField(const QString& name);

    // When a query's field definitions have been read: key names and "DB"
    // are not required.
    static void applyToFieldDefs(std::vector<FbFieldDef>& fields);
    // When the fields are bound to their result columns: key names leave the
    // update key and lose the unique mark.
    static void applyToBinding(std::vector<FbFieldDef>& fields);

private:
    static void ensureRead();
};

} // namespace vx
