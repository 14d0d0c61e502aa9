// The field rules for surrogate-key names and the "DB" field, and the two
// command-line switches that control them.
#include "data/DatasetRules.h"
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The switches are static and outlive a test, so each test here must leave them as a plain start
// of the program would.
class DatasetRulesTest : public ::testing::Test {
protected:
    // A command line holding just the program name turns both switches off and the rules on.
    // TearDown also runs after a failed assertion.
    void TearDown() override { DatasetRules::readCommandLine(QStringList{QStringLiteral("verixduo")}); }
};

TEST_F(DatasetRulesTest, Switches)
{
    struct Case {
        QStringList args;
        bool design, ignore, rules;
    };
    const QString p = QStringLiteral("verixduo");
    // The rules column equals "not design, or ignorapk": design alone switches the rules off, and
    // ignorapk brings them back. Both words count in lower case only, and the first argument is
    // taken as the program name, so a lone "design" there has no effect.
    const std::vector<Case> cases = {
        {{p}, false, false, true},
        {{}, false, false, true},
        {{p, QStringLiteral("design")}, true, false, false},
        {{p, QStringLiteral("design"), QStringLiteral("ignorapk")}, true, true, true},
        {{p, QStringLiteral("DESIGN")}, false, false, true},
        {{p, QStringLiteral("design"), QStringLiteral("IGNORAPK")}, true, false, false},
        {{p, QStringLiteral("x"), QStringLiteral("ignorapk")}, false, true, true},
        {{QStringLiteral("design")}, false, false, true},
    };
    for (const Case& c : cases) {
        // Nothing is reset between rows, so each call must set both switches anew: the "DESIGN"
        // row expects both off right after a row that had both on.
        DatasetRules::readCommandLine(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(DatasetRules::designMode(), c.design) << what;
        EXPECT_EQ(DatasetRules::ignoreKeys(), c.ignore) << what;
        EXPECT_EQ(DatasetRules::rulesApply(), c.rules) << what;
    }
}

TEST_F(DatasetRulesTest, NameTests)
{
    struct Case {
        const char* name;
        bool key, db;
    };
    // A key name starts with "PK_", underscore included, in any letter case. The database name
    // field must be "DB" as a whole.
    const Case cases[] = {
        {"PK_CONTA", true, false}, {"pk_conta", true, false}, {"Pk_", true, false}, {"PK", false, false},
        {"XPK_A", false, false},   {"DB", false, true},       {"Db", false, true},  {"db", false, true},
        {"DBX", false, false},     {"D B", false, false},     {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DatasetRules::isKeyName(QString::fromUtf8(c.name)), c.key) << c.name;
        EXPECT_EQ(DatasetRules::isDatabaseNameField(QString::fromUtf8(c.name)), c.db) << c.name;
    }
}

std::vector<FbFieldDef> sampleFields()
{
    std::vector<FbFieldDef> fields;
    for (const char* name : {"pk_conta", "Db", "DBX", "BALCO"}) {
        FbFieldDef f;
        f.name = name;
        // All flags start on, so that a flag cleared by the rules shows up.
        f.required = f.inKey = f.unique = true;
        fields.push_back(f);
    }
    return fields;
}

TEST_F(DatasetRulesTest, FieldFlags)
{
    struct Expect {
        bool required, inKey, unique;
    };
    // pk_conta, Db, DBX, BALCO with the rules on...
    const Expect on[] = {{false, false, false}, {false, true, true}, {true, true, true}, {true, true, true}};
    DatasetRules::readCommandLine(QStringList{QStringLiteral("verixduo")});
    auto fields = sampleFields();
    DatasetRules::applyToFieldDefs(fields);
    DatasetRules::applyToBinding(fields);
    // Expectations are matched by position, so the order of sampleFields() must stay that of the
    // array.
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].required, on[i].required) << fields[i].name;
        EXPECT_EQ(fields[i].inKey, on[i].inKey) << fields[i].name;
        EXPECT_EQ(fields[i].unique, on[i].unique) << fields[i].name;
    }
    // ...and skipped in design mode.
    DatasetRules::readCommandLine(QStringList{QStringLiteral("verixduo"), QStringLiteral("design")});
    // The rules change the list in place, so this pass needs a fresh one.
    fields = sampleFields();
    DatasetRules::applyToFieldDefs(fields);
    DatasetRules::applyToBinding(fields);
    for (const FbFieldDef& f : fields)
        EXPECT_TRUE(f.required && f.inKey && f.unique) << f.name;
}

} // namespace
