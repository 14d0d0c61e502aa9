// What the window says of its two files: the captions above the grid and in
// the report, their trip through the saved analysis, and the checks of a
// file about to become file 2.
#include "comparison/ComparisonFiles.h"
#include "comparison/FilePairCheck.h"
#include "comparison/ReviewTableFixture.h"
#include "support/SymbolicLink.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <QTimeZone>

namespace vx::test {

namespace {

// Describes a file of 2024 without touching the disk; name, month and entity are what the tests
// vary, and size and year stay fixed.
SlotFile slotFile(const QString& name, const QString& month, const QString& entity = QStringLiteral("1"))
{
    SlotFile f;
    f.fileName = name;
    f.path = QStringLiteral("/dados/") + name;
    f.size = 4286;
    f.month = month;
    f.year = QStringLiteral("2024");
    f.entity = entity;
    return f;
}

} // namespace

using ComparisonFilesTest = ReviewTableFixture;

// The caption grows as more becomes known, so the steps build on one object and their order
// matters.
TEST_F(ComparisonFilesTest, CaptionsNameEachFileByRoleAndMonth)
{
    ComparisonFiles files;
    EXPECT_EQ(files.caption(), QString()); // nothing known: no strip
    // With no file known the short role is the plain slot name; further down the same call gives
    // "aceito 03/24".
    EXPECT_EQ(files.shortRole(1), QStringLiteral("Arquivo 1"));
    EXPECT_EQ(files.shortRole(2), QStringLiteral("Arquivo 2"));
    files.savedAt = QDateTime(QDate(2026, 12, 18), QTime(9, 5));
    EXPECT_EQ(files.caption(), QStringLiteral("Análise salva em 18/12/2026 09:05"));
    // An invalid date takes the "Análise salva em" part out again, so the next caption shows the
    // files alone.
    files.savedAt = QDateTime();

    // One known file is enough for both roles to appear, with a dash for the other one. Month "3"
    // is padded to "03".
    files.of(1) = slotFile(QStringLiteral("ACEITO.xml"), QStringLiteral("3"));
    EXPECT_EQ(files.caption(), QStringLiteral("Arquivo 1 (aceito): ACEITO.xml — 03/2024   Arquivo 2 (gerado): —"));
    // Month 13 has no calendar date, so a caption that went through a QDate would lose it; it must
    // come out as "13/2024".
    files.of(2) = slotFile(QStringLiteral("GERADO.xml"), QStringLiteral("13"));
    files.savedAt = QDateTime(QDate(2026, 12, 18), QTime(14, 5));
    EXPECT_EQ(files.caption(), QStringLiteral("Arquivo 1 (aceito): ACEITO.xml — 03/2024   "
                                              "Arquivo 2 (gerado): GERADO.xml — 13/2024   "
                                              "Análise salva em 18/12/2026 14:05"));
    // The short role cuts the year to two digits: month 3 of 2024 becomes "03/24".
    EXPECT_EQ(files.shortRole(1), QStringLiteral("aceito 03/24"));
    EXPECT_EQ(files.shortRole(2), QStringLiteral("gerado 13/24"));
}

TEST_F(ComparisonFilesTest, TravelWithTheSavedAnalysisAndOlderFilesLoadWithout)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + QStringLiteral("/COMPARAMESCONTABIL.XML")).toStdString();
    ComparisonFiles files;
    // The ampersand and the quotes have to be escaped in XML and "ç" needs the right encoding, so
    // this name shows whether text survives the trip.
    files.of(1) = slotFile(QStringLiteral("Março & \"aceito\".xml"), QStringLiteral("3"));
    files.of(2) = slotFile(QStringLiteral("gerado.xml"), QStringLiteral("3"), QStringLiteral("2"));
    // -1 stands for a size that is not known: it is stored as empty text and must come back as -1,
    // not 0.
    files.of(2).size = -1;
    // Saved at a time of a fixed offset: the file says it in ISO 8601, whatever the locale.
    files.savedAt = QDateTime(QDate(2026, 12, 18), QTime(14, 5, 7), QTimeZone(-3 * 3600));
    add(pairRow("111"));
    // store() puts the descriptions into the table's parameters, and saving the table is what
    // carries them to disk; called after saveToFile, they would be missing from the file.
    files.store(table);
    EXPECT_EQ(table.param("SALVO_EM"), "2026-12-18T14:05:07-03:00");
    EXPECT_EQ(table.param("ARQUIVO1_TAMANHO"), "4286");
    EXPECT_EQ(table.param("ARQUIVO2_TAMANHO"), "");
    table.saveToFile(path);

    MemTable back("CdsCompara");
    back.loadFromFile(path, TFrmContabil::comparaFields());
    const ComparisonFiles read = ComparisonFiles::from(back);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(read.of(n).fileName, files.of(n).fileName);
        EXPECT_EQ(read.of(n).path, files.of(n).path);
        EXPECT_EQ(read.of(n).size, files.of(n).size);
        EXPECT_EQ(read.of(n).month, files.of(n).month);
        EXPECT_EQ(read.of(n).year, files.of(n).year);
        EXPECT_EQ(read.of(n).entity, files.of(n).entity);
    }
    // QDateTime compares instants, so this holds in whatever zone the test runs; the next check
    // asks for the value in local time, ready for the caption.
    EXPECT_EQ(read.savedAt, files.savedAt);
    EXPECT_EQ(read.savedAt.timeSpec(), Qt::LocalTime);

    // An analysis saved before the files were kept: nothing known, nothing invented.
    MemTable older("CdsCompara");
    // This table never goes through store(), so its file carries no parameters about the two
    // files.
    older.setFieldDefs(TFrmContabil::comparaFields());
    older.createDataSet();
    older.saveToFile(path);
    // The same table object is loaded a second time on purpose: parameters left from the first
    // load would make the files look known.
    back.loadFromFile(path, TFrmContabil::comparaFields());
    const ComparisonFiles none = ComparisonFiles::from(back);
    EXPECT_FALSE(none.of(1).known());
    EXPECT_FALSE(none.of(2).known());
    EXPECT_FALSE(none.savedAt.isValid());
    EXPECT_EQ(none.caption(), QString());
}

TEST_F(ComparisonFilesTest, AFileOfAnotherMonthOrEntityIsAQuestion)
{
    const SlotFile march = slotFile(QStringLiteral("a.xml"), QStringLiteral("3"));
    // The questions are listed in the order they must be asked, month before entity; an empty list
    // means the pair goes through without a question. "3" and "03" are the same month, "1" and
    // "01" the same entity, and an entity that is not named raises nothing.
    const struct {
        const char* label;
        SlotFile second;
        QStringList questions;
    } cases[] = {
        {"same month and entity", slotFile(QStringLiteral("b.xml"), QStringLiteral("03")), {}},
        {"another month",
         slotFile(QStringLiteral("b.xml"), QStringLiteral("4")),
         {QStringLiteral("Os arquivos são de meses diferentes: 03/2024 e 04/2024. Deseja continuar?")}},
        {"another entity",
         slotFile(QStringLiteral("b.xml"), QStringLiteral("3"), QStringLiteral("2")),
         {QStringLiteral("Os arquivos são de entidades diferentes: 1 e 2. Deseja continuar?")}},
        {"the entity written with a zero", slotFile(QStringLiteral("b.xml"), QStringLiteral("3"), QStringLiteral("01")),
         {}},
        {"both",
         slotFile(QStringLiteral("b.xml"), QStringLiteral("4"), QStringLiteral("2")),
         {QStringLiteral("Os arquivos são de meses diferentes: 03/2024 e 04/2024. Deseja continuar?"),
          QStringLiteral("Os arquivos são de entidades diferentes: 1 e 2. Deseja continuar?")}},
        {"no entity named", slotFile(QStringLiteral("b.xml"), QStringLiteral("3"), QString()), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilePairCheck::mismatchQuestions(march, c.second), c.questions) << c.label;
    // With nothing known of file 1 there is nothing to compare, so no question comes up.
    EXPECT_TRUE(FilePairCheck::mismatchQuestions(SlotFile{}, march).isEmpty()); // file 1 unknown
}

TEST_F(ComparisonFilesTest, TheSameFileIsFoundByPathOrByItsBytes)
{
    QTemporaryDir dir;
    const QString original = dir.path() + QStringLiteral("/aceito.xml");
    writeFile(original, "<a>0123456789</a>");
    SlotFile first;
    first.fileName = QStringLiteral("aceito.xml");
    first.path = original;
    // The text is 17 bytes long (3 + 10 + 4), and the recorded size has to match it.
    first.size = 17;

    const QString copy = dir.path() + QStringLiteral("/copia.xml");
    writeFile(copy, "<a>0123456789</a>");
    // Also 17 bytes, but the last digit is 0 instead of 9: the size cannot tell it apart, only
    // reading the bytes does. The next file is 18 bytes long.
    const QString sameSize = dir.path() + QStringLiteral("/gerado.xml");
    writeFile(sameSize, "<a>0123456780</a>");
    const QString longer = dir.path() + QStringLiteral("/maior.xml");
    writeFile(longer, "<a>0123456789 </a>");
    const QString link = dir.path() + QStringLiteral("/atalho.xml");
    // Some systems or accounts cannot create links, so the outcome is kept and the link check runs
    // only when there is one.
    const bool linked = makeSymbolicLink(original, link);

    EXPECT_TRUE(FilePairCheck::sameFile(first, original));
    // The same path spelled differently still has to count as the same file.
    EXPECT_TRUE(FilePairCheck::sameFile(first, dir.path() + QStringLiteral("/./aceito.xml")));
    if (linked)
        EXPECT_TRUE(FilePairCheck::sameFile(first, link));
    EXPECT_TRUE(FilePairCheck::sameFile(first, copy));
    EXPECT_FALSE(FilePairCheck::sameFile(first, sameSize));
    EXPECT_FALSE(FilePairCheck::sameFile(first, longer));
    // A path with no file behind it, and a file 1 that is not known, both answer false instead of
    // failing.
    EXPECT_FALSE(FilePairCheck::sameFile(first, dir.path() + QStringLiteral("/nenhum.xml")));
    EXPECT_FALSE(FilePairCheck::sameFile(SlotFile{}, original));

    // File 1 changed or gone since it was read: a copy of what it was cannot be told.
    QFile::remove(original);
    // The copy is compared with the bytes at file 1's path, not with remembered ones, so once that
    // file is gone the answer turns from true to false.
    EXPECT_FALSE(FilePairCheck::sameFile(first, copy));
    // The skip comes last, so every other check has already run and the report still says that the
    // link was not tried.
    if (!linked)
        GTEST_SKIP() << "the file through a link: " << kNoSymbolicLinks;
}

} // namespace vx::test
