// Spreadsheet export read back: CSV bytes, and the parts of the XLSX package.
#include "core/Errors.h"
#include "dialogs/ScriptedDialogService.h"
#include "memtable/MemTable.h"
#include "report/SpreadsheetExport.h"
#include "report/XlsxPackageCheck.h"
#include "support/ChildRun.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

using vx::ExportColumn;
using vx::SpreadsheetExport;

namespace {

// GoogleTest builds a fresh fixture for each TEST_F, so a test may add to, filter or empty the
// table without touching the next one. Each starts from the three rows of SetUp and an empty
// temporary folder.
class SpreadsheetExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing tries to write
        // into a folder that could not be created.
        ASSERT_TRUE(dir.isValid());
        // The order of the definitions gives the indexes that addRow fills. The last two fields
        // are not in columns(), yet the tests expect the export to put them after the columns
        // asked for.
        table.setFieldDefs({{"ENTIDADE", vx::FieldType::String, 10},
                            {"CONTA", vx::FieldType::String, 20},
                            {"NOME_CONPLA", vx::FieldType::String, 80},
                            {"SALDOFINAL1", vx::FieldType::String, 20},
                            {"SITUACAO", vx::FieldType::String, 2},
                            {"DESCSITUACAO", vx::FieldType::String, 100}});
        table.createDataSet();
        // The first row has an empty SITUACAO and is the unmarked one. Its name holds both the CSV
        // separator and quotes, the second row a line break, and the third an amount that a
        // spreadsheet could take for a formula.
        addRow({"1", "0001", "Ação Social; \"Saúde\"", "1.234,56", "", ""});
        addRow({"1", "0002", "Linha\r\nquebrada", "-0,01", "DF", "Saldo Final Diferente"});
        addRow({"2", "0003", "Educação", "=1+1", "DF", "Débito Diferente"});
    }

    // Values go in by position, in the order of setFieldDefs. A shorter list would leave the later
    // fields unset.
    void addRow(std::vector<std::string> values)
    {
        table.append();
        for (size_t i = 0; i < values.size(); ++i)
            table.setValue(int(i), values[i]);
        table.post();
    }

    // The second member is the heading, which may differ from the field: NOME_CONPLA is exported
    // as NOME_CONTA. The true on the last entry makes it an amount column, where a plain number
    // such as 1234.5 is written as a number instead of text.
    std::vector<ExportColumn> columns() const
    {
        return {{"ENTIDADE", QStringLiteral("ENTIDADE")},
                {"CONTA", QStringLiteral("CONTA")},
                {"NOME_CONPLA", QStringLiteral("NOME_CONTA")},
                {"SALDOFINAL1", QStringLiteral("Saldo Final Mês 01"), true}};
    }

    // A part of the package, through the program's own reading of it (no
    // unzip program, which a Windows test cannot start).
    static QByteArray unzip(const QString& file, const QString& part)
    {
        // A part that cannot be read becomes empty bytes. A check that the text contains something
        // then fails, but a check that it lacks something passes, so a negative check needs a
        // positive one on the same part.
        return vx::XlsxPackageCheck::part(file, part).value_or(QByteArray());
    }

    // The folder and whatever the test left in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    vx::MemTable table{"CdsCompara"};
};

} // namespace

TEST_F(SpreadsheetExportTest, CsvIsUtf8WithBomSemicolonsQuotesAndCrlf)
{
    const QString path = dir.filePath(QStringLiteral("analise.csv"));
    SpreadsheetExport(table, columns()).writeCsv(path);
    // The byte order mark is a literal of its own because a hex escape takes as many hex digits as
    // follow: joined to ENTIDADE, the E would be read as part of the last byte.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "ENTIDADE;CONTA;NOME_CONTA;Saldo Final Mês 01;SITUACAO;DESCSITUACAO\r\n"
                                "1;0001;\"Ação Social; \"\"Saúde\"\"\";1.234,56;;\r\n"
                                "1;0002;\"Linha\r\nquebrada\";-0,01;DF;Saldo Final Diferente\r\n"
                                "2;0003;Educação;=1+1;DF;Débito Diferente\r\n";
    EXPECT_EQ(vx::test::readFile(path), expected);

    // Only the rows the grid shows, in its order.
    table.setFilterText("SITUACAO = 'DF'");
    table.setFiltered(true);
    // Writing to the same path again also shows that an export replaces the file. Had it added to
    // it, the count of line ends below would be higher.
    SpreadsheetExport(table, columns()).writeCsv(path);
    EXPECT_EQ(vx::test::readFile(path).count("\r\n"), 3 + 1); // header, two rows (one holds a line break)
    // 0001 is the account of the row the filter hides, and none of the remaining texts contains
    // it.
    EXPECT_FALSE(vx::test::readFile(path).contains("0001"));
}

TEST_F(SpreadsheetExportTest, XlsxKeepsTextFreezesHeaderAndMarksRowsRed)
{
    if (!SpreadsheetExport::xlsxAvailable())
        GTEST_SKIP() << "built without the XLSX writer";
    const QString path = dir.filePath(QStringLiteral("análise.xlsx"));
    SpreadsheetExport(table, columns()).writeXlsx(path);

    // The workbook keeps its texts in one shared table and the cells refer to them by index. So
    // texts are looked for here, and the kind of each cell in the worksheet.
    const QString strings = QString::fromUtf8(unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    // The amounts of these rows are not plain numbers: two have a decimal comma and one starts
    // with an equals sign. They stay text even in the amount column, which the comparison of cell
    // counts below depends on.
    for (const char* text :
         {"Ação Social; \"Saúde\"", "Saldo Final Mês 01", "Débito Diferente", "0001", "1.234,56", "-0,01", "=1+1"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;

    const QString sheet = QString::fromUtf8(unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(sheet.contains(
        QStringLiteral("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>")))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<cols>")));
    // Every cell is a string, none a number or a formula.
    EXPECT_EQ(sheet.count(QStringLiteral("<c ")), sheet.count(QStringLiteral("t=\"s\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<f>")));

    // The two marked rows carry the red style, the unmarked one none.
    const QString styles = QString::fromUtf8(unzip(path, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<fgColor rgb=\"FFFF0000\"/>"))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("<color rgb=\"FFFFFFFF\"/>")));
    // Row 1 is the header, so A2 starts the unmarked row and A3 and F4 lie in the two DF rows. F
    // is the last column, one that the export added itself, so the style has to reach across the
    // whole row.
    EXPECT_FALSE(sheet.contains(QStringLiteral("<c r=\"A2\" s=")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A3\" s=")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"F4\" s=")));
}

TEST_F(SpreadsheetExportTest, FailuresLeaveEarlierFilesAndSayWhy)
{
    struct Case {
        const char* name;
        // Both formats are called through the same signature, so one loop puts them through the
        // same failures.
        std::function<void(const QString&)> write;
    };
    const Case cases[] = {
        {"csv", [&](const QString& p) { SpreadsheetExport(table, columns()).writeCsv(p); }},
        {"xlsx", [&](const QString& p) { SpreadsheetExport(table, columns()).writeXlsx(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QString::fromUtf8(c.name) == QStringLiteral("xlsx") && !SpreadsheetExport::xlsxAvailable())
            continue;
        // A folder that does not exist.
        const QString missing = dir.filePath(QStringLiteral("sem/pasta.out"));
        try {
            c.write(missing);
            // Reached when the write returns normally. Without it, a missing error would pass
            // unnoticed, as the checks of the message sit in the handler.
            ADD_FAILURE() << "no error";
        } catch (const vx::AppError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
        }
        EXPECT_FALSE(QFile::exists(missing));

        // A column the table lacks: nothing is written over the earlier file.
        const QString earlier = dir.filePath(QStringLiteral("anterior.out"));
        // Written anew in each round, because the round before ended with a successful export over
        // the same name.
        vx::test::writeFile(earlier, "anterior");
        auto bad = columns();
        bad.push_back({"NAOEXISTE", QStringLiteral("X")});
        EXPECT_THROW(SpreadsheetExport(table, bad).writeCsv(earlier), vx::DatasetError);
        EXPECT_EQ(vx::test::readFile(earlier), QByteArray("anterior"));
        // The same target with valid columns is replaced. So the file kept its content above
        // because of the bad column, not because it could not be written.
        c.write(earlier);
        EXPECT_NE(vx::test::readFile(earlier), QByteArray("anterior"));
    }
    // No stray temporary files are left beside the targets.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The rows are written on a worker, counted in the wait dialog: a
// "Cancelar" pressed there leaves no file, an earlier file as it was and
// nothing beside it; offered but not pressed, the file is the one written
// without a wait dialog.
TEST_F(SpreadsheetExportTest, CancelledExportLeavesNoFileAndTheEarlierOneUntouched)
{
    // With the three rows of SetUp the table holds 203, about half of them marked. 10.00 is a
    // plain number, so the amount column yields number cells here.
    for (int i = 0; i < 200; ++i)
        addRow({"3", QString::number(1000 + i).toStdString(), "Conta", "10.00", i % 2 ? "DF" : "", ""});
    vx::ScriptedDialogService ui;
    // The scope is declared after the service and is therefore destroyed first, so the service
    // outlives its use.
    vx::DialogServiceScope scope(ui);
    struct Case {
        const char* name;
        bool xlsx;
        const char* earlier; // nullptr: no file of that name yet
        int cancelAfter;     // reports before "Cancelar" is pressed
    };
    const Case cases[] = {
        {"csv, new file, cancelled at once", false, nullptr, 0},
        {"csv, earlier file, cancelled after the first rows", false, "anterior", 1},
        {"xlsx, new file, cancelled after the first rows", true, nullptr, 1},
        {"xlsx, earlier file, cancelled at once", true, "anterior", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xlsx && !SpreadsheetExport::xlsxAvailable())
            continue;
        // A new folder for each case, so the listing below shows what this export left and nothing
        // from the case before.
        QTemporaryDir folder;
        const QString target = folder.filePath(c.xlsx ? QStringLiteral("p.xlsx") : QStringLiteral("p.csv"));
        const auto write = [&](const QString& path) {
            SpreadsheetExport out(table, columns());
            c.xlsx ? out.writeXlsx(path) : out.writeCsv(path);
        };
        if (c.earlier)
            vx::test::writeFile(target, c.earlier);
        // Set before the wait begins, so that a count of 0 can take effect at the first report.
        ui.cancelWaitAfter(c.cancelAfter);
        {
            // The inner block ends the wait before the folder is examined, and before the plain
            // export further down, which has to run without one.
            vx::WaitGuard wait(QStringLiteral("Exportando planilha..."), true);
            EXPECT_THROW(write(target), vx::OperationCancelled);
        }
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.earlier) {
            // The list must hold the target's name and nothing more, so this fails both when the
            // earlier file is lost and when a temporary one stays behind.
            EXPECT_EQ(left, QStringList{QFileInfo(target).fileName()});
            EXPECT_EQ(vx::test::readFile(target), QByteArray(c.earlier));
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        }

        const QString plain = folder.filePath(c.xlsx ? QStringLiteral("sem-espera.xlsx") : QStringLiteral("sem-espera.csv"));
        // The same table written with no wait open gives the reference for the comparison below.
        // It gets its own name so that both results exist side by side.
        write(plain);
        {
            // The wait can be cancelled again, but no new cancel was set, so this export has to
            // finish. It writes over the earlier file where the case has one.
            vx::WaitGuard wait(QStringLiteral("Exportando planilha..."), true);
            write(target);
        }
        // For XLSX the worksheet part alone is compared, so other parts of the package are free to
        // differ between the two runs.
        if (c.xlsx)
            EXPECT_EQ(unzip(target, QStringLiteral("xl/worksheets/sheet1.xml")),
                      unzip(plain, QStringLiteral("xl/worksheets/sheet1.xml")));
        else
            EXPECT_EQ(vx::test::readFile(target), vx::test::readFile(plain));
    }
}

// Amounts that are numbers as the files write them become number cells with
// two decimals; anything else in an amount column, and every other column,
// stays text exactly as written.
TEST(SpreadsheetAmounts, NumbersAsTheFilesWriteThemOnly)
{
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // The accepted texts are an optional minus, digits, and a point only with digits on both sides
    // of it. Leading zeros do no harm: 00012 gives 12. A decimal comma, a blank or an exponent
    // makes the value text.
    const Case cases[] = {
        {"1234.56", 1234.56},
        {"-0.01", -0.01},
        {"0", 0.0},
        {"00012", 12.0},
        {"-5", -5.0},
        {"1.234,56", std::nullopt},
        {"-0,01", std::nullopt},
        {" 12.00", std::nullopt},
        {"12.", std::nullopt},
        {".5", std::nullopt},
        {"1e5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"=1+1", std::nullopt},
        {"1234567890123456.78", std::nullopt}, // more digits than a number cell holds exactly
    };
    for (const Case& c : cases) {
        const std::optional<double> got = SpreadsheetExport::amountValue(c.text);
        // Whether there is a number is compared first. The values are compared only when both
        // sides have one, as reading an empty optional is undefined.
        EXPECT_EQ(got.has_value(), c.number.has_value()) << c.text;
        if (got && c.number)
            EXPECT_DOUBLE_EQ(*got, *c.number) << c.text;
    }
}

TEST_F(SpreadsheetExportTest, XlsxAmountsAreNumbersWithTwoDecimalsAndTheFileHasTheUsualPermissions)
{
    if (!SpreadsheetExport::xlsxAvailable())
        GTEST_SKIP() << "built without the XLSX writer";
    // Without the rows of SetUp, the three added here land in worksheet rows 2 to 4, which the
    // cell names below count on.
    table.emptyDataSet();
    addRow({"1", "0001", "Caixa", "1234.5", "", ""});
    addRow({"1", "0002", "Bancos", "-0.01", "DF", "Saldo Final Diferente"});
    addRow({"1", "0003", "Outros", "1.234,56", "", ""});
    const QString path = dir.filePath(QStringLiteral("valores.xlsx"));
    SpreadsheetExport(table, columns()).writeXlsx(path);

    const QString sheet = QString::fromUtf8(unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The cell holds 1234.5 as given, and the second decimal comes from the number format in the
    // styles. The style attribute is optional in the pattern, as this row is unmarked.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D2\"( s=\"\\d+\")?><v>1234.5</v></c>"))))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D3\" s=\"\\d+\"><v>-0.01</v></c>"))))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D4\"( s=\"\\d+\")? t=\"s\">"))))
        << sheet.toStdString();
    // As a number, 0001 would lose its zeros and become 1.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\"( s=\"\\d+\")? t=\"s\">"))))
        << "account codes stay text";
    const QString styles = QString::fromUtf8(unzip(path, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << styles.toStdString();
    const QString strings = QString::fromUtf8(unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("1.234,56")));

    const QString csv = dir.filePath(QStringLiteral("valores.csv"));
    SpreadsheetExport(table, columns()).writeCsv(csv);
    // The CSV serves as the measure instead of a fixed value, because the permissions of a new
    // file depend on the settings of the account that runs the test.
    EXPECT_EQ(QFile::permissions(path), QFile::permissions(csv));
}

namespace {
// The C library's numbers as a Brazilian clerk's machine has them, for a scope.
class PortugueseNumbers {
public:
    // With a null name setlocale only reports the current locale. The result is copied into a
    // string because a later call may overwrite the buffer it points to.
    PortugueseNumbers()
        : before_(std::setlocale(LC_NUMERIC, nullptr))
    {
        // Its name on Linux, and on Windows.
        for (const char* name : {"pt_BR.UTF-8", "Portuguese_Brazil.1252"}) {
            // A name the system does not know gives null and leaves the locale unchanged, so the
            // loop can go on to the next one. If both fail, ok() stays false and the test skips.
            if ((ok_ = std::setlocale(LC_NUMERIC, name) != nullptr))
                break;
        }
    }
    ~PortugueseNumbers() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string before_;
    bool ok_ = false;
};

// Shows which decimal separator the C library uses now: 1.5 prints as 1.50 with a point and as
// 1,50 under a Portuguese locale.
std::string printed(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
} // namespace

// The CSV writes the amounts that are plain numbers with a decimal comma, so
// that a spreadsheet in Portuguese reads them as numbers, or with the point
// when asked; codes, natures, texts and amounts that are not plain numbers
// stay as written.
TEST(SpreadsheetCsvAmounts, DecimalCommaForPlainNumbersInAmountColumnsOnly)
{
    vx::MemTable t{"CdsCompara"};
    // No row below sets SITUACAO or DESCSITUACAO, which is why each expected line ends in two
    // empty fields.
    t.setFieldDefs({{"CONTA", vx::FieldType::String, 20},
                    {"NATFINAL1", vx::FieldType::String, 1},
                    {"SALDOFINAL1", vx::FieldType::String, 30},
                    {"DIFSALDOFINAL", vx::FieldType::String, 30},
                    {"SITUACAO", vx::FieldType::String, 2},
                    {"DESCSITUACAO", vx::FieldType::String, 100}});
    t.createDataSet();
    struct Case {
        const char* text;
        const char* comma;
    };
    // The second text is what the comma setting should give. The 18-digit amount is converted here
    // although amountValue refuses it: in the CSV the point is exchanged within the text, so no
    // digits are lost.
    const Case cases[] = {
        {"2512400.35", "2512400,35"},
        {"-0.01", "-0,01"},
        {"12", "12"},
        {"1234567890123456.78", "1234567890123456,78"},
        {"1.234,56", "1.234,56"},
        {"\"1.5\"", "\"1.5\""},
        {" 12.00", " 12.00"},
        {"12.", "12."},
        {"1e5", "1e5"},
        {"", ""},
        {"1.2.3", "1.2.3"},
    };
    for (const Case& c : cases) {
        t.append();
        // An account code with points, in a column that is not an amount, has to come through with
        // its points under both settings.
        t.setValue(0, "1.1.1");
        t.setValue(1, "D");
        t.setValue(2, c.text);
        t.setValue(3, c.text);
        t.post();
    }
    const std::vector<ExportColumn> columns = {{"CONTA", QStringLiteral("CONTA")},
                                               {"NATFINAL1", QStringLiteral("NAT")},
                                               {"SALDOFINAL1", QStringLiteral("SALDO"), true},
                                               {"DIFSALDOFINAL", QStringLiteral("DIF"), true}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("valores.csv"));
    for (const auto decimal : {SpreadsheetExport::CsvDecimal::Comma, SpreadsheetExport::CsvDecimal::Point}) {
        const bool comma = decimal == SpreadsheetExport::CsvDecimal::Comma;
        SCOPED_TRACE(comma ? "comma" : "point");
        SpreadsheetExport(t, columns).writeCsv(path, decimal);
        // The first three bytes are the byte order mark. The last line end leaves an empty piece
        // after the split, which is dropped, so 11 cases and the header give 12 lines. This works
        // because none of the texts holds a line break.
        const QStringList lines =
            QString::fromUtf8(vx::test::readFile(path).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), int(std::size(cases)) + 1);
        for (size_t i = 0; i < std::size(cases); ++i) {
            // The expected text still goes through the CSV quoting. The case "1.5" with its quotes
            // is written as """1.5""", its point kept since the quotes make it no plain number.
            const QString written =
                QString::fromUtf8(SpreadsheetExport::csvField(comma ? cases[i].comma : cases[i].text));
            EXPECT_EQ(lines[int(i) + 1], QStringLiteral("1.1.1;D;%1;%1;;").arg(written)) << cases[i].text;
        }
    }
}

// Under a Portuguese locale the workbook still holds the amount with its
// cents and writes its numbers (column widths) with a dot; the thread's
// locale is as before afterwards.
TEST_F(SpreadsheetExportTest, XlsxNumbersAreWrittenWithADotUnderAPortugueseLocale)
{
    if (!SpreadsheetExport::xlsxAvailable())
        GTEST_SKIP() << "built without the XLSX writer";
    // Stays in force until the test returns, also by a skip or a failed assertion, and then
    // restores the locale for the tests that follow.
    PortugueseNumbers portuguese;
    if (!portuguese.ok())
        GTEST_SKIP() << "the pt_BR.UTF-8 locale is not installed";
    // Proves that the comma is in force before the export runs. Otherwise the checks below would
    // pass without testing anything.
    ASSERT_EQ(printed(1.5), "1,50");
    table.emptyDataSet();
    // Under this locale the C library's number parsing stops at the point, so a conversion that
    // followed it would give 2512400 and lose the 35 cents.
    addRow({"1", "111110200", "Bancos", "2512400.35", "DF", "Saldo Final Diferente"});
    const QString path = dir.filePath(QStringLiteral("valores.xlsx"));
    SpreadsheetExport(table, columns()).writeXlsx(path);

    const QString sheet = QString::fromUtf8(unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D2\" s=\"\\d+\"><v>2512400.35</v></c>"))))
        << sheet.toStdString();
    const QRegularExpression width(QStringLiteral("<col [^>]*width=\"([^\"]*)\""));
    int columnsSeen = 0;
    for (auto m = width.globalMatch(sheet); m.hasNext(); ++columnsSeen) {
        const QString w = m.next().captured(1);
        // The pattern is anchored at both ends, so a width such as 12,5 does not match.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?$")).match(w).hasMatch()) << w.toStdString();
    }
    // Without a single width found, the loop above would have checked nothing and still passed.
    EXPECT_GT(columnsSeen, 0) << sheet.toStdString();
    // The object above is still alive, so the comma must still be in force: the export may not
    // leave another locale behind.
    EXPECT_EQ(printed(1.5), "1,50") << "the locale is put back";
}

// The disk fills while exporting: a child process writes under a file-size
// limit (its signal ignored, as a full disk sends none). The limit falls
// below the CSV, below the XLSX package, or between the package and the
// worksheet the writer assembles in a temporary file first: every time the
// export fails with a reason, the earlier file stays byte for byte and no
// temporary file is left beside it.
TEST_F(SpreadsheetExportTest, DiskFullWhileExportingKeepsTheEarlierFileAndSaysWhy)
{
    // The products stay within int. As 1000003 is prime, the remainders do not repeat over these
    // rows: r = 1 gives account 1007919 and r = 127 gives 1005710. Every fifth row is marked.
    for (int r = 0; r < 20000; ++r)
        addRow({"1", std::to_string(1000000 + r * 7919 % 1000003), "Conta número " + std::to_string(r * 31 % 977),
                std::to_string(r * 13) + ".25", r % 5 ? "" : "DF", r % 5 ? "" : "Saldo Final Diferente"});
    const QString scratch = dir.filePath(QStringLiteral("inteira.xlsx"));
    // The limits for XLSX are worked out from a full export made first. They stay 0 without the
    // writer, where the cases that use them are skipped.
    qint64 xlsxSize = 0, sheetSize = 0;
    if (SpreadsheetExport::xlsxAvailable()) {
        SpreadsheetExport(table, columns()).writeXlsx(scratch);
        xlsxSize = QFileInfo(scratch).size();
        sheetSize = unzip(scratch, QStringLiteral("xl/worksheets/sheet1.xml")).size();
        // The third limit must lie above the package and below the worksheet. For a package of
        // 400000 bytes it is 865536, so the unpacked worksheet has to exceed that.
        ASSERT_GT(sheetSize, 2 * xlsxSize + 65536) << "the worksheet must be larger than its package";
        QFile::remove(scratch);
    }

    struct Case {
        const char* name;
        bool xlsx;
        qint64 limit;
    };
    // A CSV row takes at least 34 bytes here, so 20000 rows come to over 680000 and the limit of
    // 200000 is reached midway.
    const Case cases[] = {
        {"csv below its size", false, 200000},
        {"xlsx below the package's size", true, xlsxSize / 2},
        {"xlsx between the package and its worksheet", true, 2 * xlsxSize + 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xlsx && !SpreadsheetExport::xlsxAvailable())
            continue;
        const QString path = dir.filePath(c.xlsx ? QStringLiteral("analise.xlsx") : QStringLiteral("analise.csv"));
        const QByteArray earlier = "exportação anterior";
        vx::test::writeFile(path, earlier);
        // Taken after the earlier file is written, so it includes the target and what previous
        // cases left. The later comparison then shows just what this export added or removed.
        const QStringList namesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

        const vx::test::ChildRun run = vx::test::runInChild(
            [&]() -> std::string {
                // Set inside the child, so the limit does not bind the test itself, which goes on
                // to write files for the next case.
                vx::test::limitFileSize(c.limit);
                try {
                    if (c.xlsx)
                        SpreadsheetExport(table, columns()).writeXlsx(path);
                    else
                        SpreadsheetExport(table, columns()).writeCsv(path);
                } catch (const vx::AppError& e) {
                    return e.what();
                }
                // Handed back when no error came. It does not begin with the expected message, so
                // an export that succeeds under the limit fails the test.
                return "exported";
            },
            120);
        // The skip leaves the whole test, not just this case.
        if (!run.ran)
            GTEST_SKIP() << "no child process under a file-size limit here";
        // A child ended by a signal said nothing about the error, so its text is not examined.
        ASSERT_TRUE(run.exited) << "signal " << run.signal;
        const QString said = QString::fromStdString(run.said);
        EXPECT_TRUE(said.startsWith(QStringLiteral("Não foi possível gravar o arquivo"))) << run.said;
        EXPECT_TRUE(said.contains(QStringLiteral("disco cheio"))) << run.said;
        EXPECT_FALSE(said.contains(QStringLiteral("Unknown error"))) << run.said;
        EXPECT_EQ(vx::test::readFile(path), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), namesBefore);
    }
}
