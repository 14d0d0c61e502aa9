// Storing values: text cut to the field's width in characters, integers read
// as whole numbers, null for empty integers, and field lookup errors.
#include "TableFixtures.h"
#include "core/Errors.h"
#include "memtable/MemTable.h"
#include <gtest/gtest.h>

using namespace vx;

namespace {

// TXT is three characters wide, so short inputs are enough to cross its limit, and it is field 0,
// which the name lookup test relies on.
void makeTable(MemTable& t)
{
    t.setFieldDefs({{"TXT", FieldType::String, 3}, {"NUM", FieldType::Integer, 0}});
    t.createDataSet();
}

} // namespace

TEST(MemTableValues, TextIsCutToTheWidthInCharacters)
{
    struct Case {
        const char* input;
        const char* stored;
    };
    const Case cases[] = {
        {"abcdef", "abc"},
        {"ab", "ab"},
        {"", ""},
        {"a\xC3\xA7\xC3\xA3o", "a\xC3\xA7\xC3\xA3"}, // "ação": 2-byte characters kept whole
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, // four 4-byte characters -> three
        {"a\xF0\x9D\x84\x9E\xC3\xA7"
         "d",
         "a\xF0\x9D\x84\x9E\xC3\xA7"},                            // mixed lengths
        {"  x  ", "  x"},                                         // blanks count as characters
        {"\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"}, // 6 bytes, 2 characters: not cut
    };
    MemTable t("CdsArq1");
    makeTable(t);
    int txt = t.field("TXT");
    for (const auto& c : cases) {
        t.append();
        t.setValue(txt, c.input);
        // The value is checked before and after post() because the cut happens when it is set, not
        // when the row is committed.
        EXPECT_EQ(t.value(txt), c.stored) << "input: " << c.input;
        t.post();
        EXPECT_EQ(t.value(txt), c.stored) << "input: " << c.input;
    }
}

TEST(MemTableValues, IntegerFieldsAcceptWholeNumbersAndEmptyMeansNull)
{
    struct Case {
        const char* input;
        const char* stored;
    };
    // Integers are stored in their plain form: outer blanks, a plus sign and leading zeros go, so
    // '-0003' reads back as -3. The last two cases are the ends of the 32-bit range.
    const Case cases[] = {
        {"12", "12"},
        {" 7 ", "7"},
        {"-0003", "-3"},
        {"+5", "5"},
        {"0", "0"},
        {"", ""},
        {"2147483647", "2147483647"},
        {"-2147483648", "-2147483648"},
    };
    MemTable t("CdsArq1");
    makeTable(t);
    int num = t.field("NUM");
    for (const auto& c : cases) {
        t.append();
        t.setValue(num, c.input);
        t.post();
        EXPECT_EQ(t.value(num), c.stored) << "input: '" << c.input << "'";
        // Empty input is the one case here that leaves the field null; 0 is a value.
        EXPECT_EQ(t.isNull(num), std::string(c.stored).empty());
    }
    t.append();
    t.setInteger(num, 42);
    t.post();
    EXPECT_EQ(t.asInteger(num), 42);
    t.edit();
    t.setNull(num);
    t.post();
    EXPECT_FALSE(t.asInteger(num).has_value());
}

TEST(MemTableValues, TextThatIsNotAnIntegerRaisesAConversionErrorAndKeepsTheRowOpen)
{
    MemTable t("CdsArq1");
    makeTable(t);
    int num = t.field("NUM");
    // A lone blank is refused although empty text means null. 2147483648 is one above the largest
    // 32-bit value; the others hold a letter, a point, an inner blank or a sign without digits.
    for (const char* bad : {"abc", "1.5", "2147483648", " ", "1 2", "0x10", "-", "12a"}) {
        t.append();
        t.setValue(t.field("TXT"), "x");
        t.setValue(num, "9");
        try {
            t.setValue(num, bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
            EXPECT_EQ(errorKindOf(e), ErrorKind::Conversion);
        }
        EXPECT_TRUE(t.editing());
        EXPECT_EQ(t.value(num), "9"); // the earlier value of the open row stays
        // Dropping the row each time is what leaves the table with no rows at the end.
        t.cancel();
    }
    EXPECT_EQ(t.totalCount(), 0);
}

TEST(MemTableValues, UnknownFieldNamesRaiseTheDatasetErrorTheHandlerReads)
{
    MemTable t("CdsArq1");
    makeTable(t);
    EXPECT_EQ(t.fieldIndex("txt"), 0); // names are case-insensitive
    // fieldIndex() reports an unknown name as -1, while field() throws with the table name and the
    // field name in the message.
    EXPECT_EQ(t.fieldIndex("CONTA"), -1);
    try {
        t.field("CONTA");
        FAIL();
    } catch (const DatasetError& e) {
        EXPECT_STREQ(e.what(), "CdsArq1: Field 'CONTA' not found");
    }
    // TXT exists, but one unknown name refuses the whole list, and no part of it becomes the
    // order.
    EXPECT_THROW(t.setIndexFieldNames("TXT;CONTA"), DatasetError);
    EXPECT_TRUE(t.indexFieldNames().empty());
}

TEST(MemTableValues, EditingNeedsAnOpenTableAndARow)
{
    MemTable t("CdsCompara");
    t.setFieldDefs({{"A", FieldType::String, 5}});
    EXPECT_THROW(t.append(), DatasetError); // not created yet
    // B and b clash because names ignore case. Neither this list nor the empty name below replaces
    // the definitions already in place, so field A is still there.
    EXPECT_THROW(t.setFieldDefs({{"B", FieldType::String, 1}, {"b", FieldType::Integer, 0}}), DatasetError);
    EXPECT_THROW(t.setFieldDefs({{"", FieldType::String, 1}}), DatasetError);
    ASSERT_EQ(t.fieldCount(), 1);
    EXPECT_EQ(t.fieldIndex("A"), 0);
    t.createDataSet();
    EXPECT_THROW(t.edit(), DatasetError);           // no row
    EXPECT_THROW(t.setValue(0, "x"), DatasetError); // neither appending nor editing
    t.close();
    EXPECT_FALSE(t.active());
    EXPECT_EQ(t.recordCount(), 0);
}
