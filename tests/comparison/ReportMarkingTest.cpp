// The printed analysis marks each differing value of a marked row.
#include "current/CorrenteReport.h"
#include "current/TFrmCorrenteMes.h"
#include "ledger/ContabilReport.h"
#include "comparison/ReviewTableFixture.h"

#include <QGuiApplication>
#include <QStringList>
#include <memory>

namespace vx::test {

namespace {

void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "test_review";
    static char* argv[] = {name, nullptr};
    // Left to the process's end on purpose: destroying the application among
    // the static objects at exit crashes Qt.
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

// The texts of the detail band that would print emphasised for the current row.
QStringList emphasised(ReportEngine& engine)
{
    QStringList out;
    for (const ReportItem& item : engine.detail.items) {
        if (item.emphasis && item.emphasis())
            out << (item.value ? item.value() : item.text);
    }
    out.sort();
    return out;
}

} // namespace

TEST(ReportMarkingTest, DifferingValuesOfMarkedRowsPrintEmphasised)
{
    ensureGuiApplication();
    TFrmContabil window(nullptr);
    MemTable& t = window.CdsCompara;
    t.setFieldDefs(TFrmContabil::comparaFields());
    t.createDataSet();
    auto add = [&](const char* account, const char* situacao) {
        t.append();
        t.setValue("ENTIDADE", "1");
        t.setValue("CONTACONTABIL", account);
        t.setValue("SALDOINICIAL1", "10.00");
        t.setValue("SALDOINICIAL2", "12.50");
        t.setValue("CREDITO1", "3.00");
        t.setValue("CREDITO2", "4.00");
        t.setValue("DEBITO1", "1.00");
        t.setValue("DEBITO2", "1.00");
        t.setValue("SITUACAO", situacao);
        t.post();
    };
    add("1", "DF");
    add("2", ""); // differs, but the last analysis did not mark it (file 1 only at the time)
    ContabilReport report(window);

    t.moveToView(0);
    EXPECT_EQ(emphasised(report.engine()),
              (QStringList{QStringLiteral("10.00"), QStringLiteral("12.50"), QStringLiteral("3.00"),
                           QStringLiteral("4.00")}));
    t.moveToView(1);
    EXPECT_TRUE(emphasised(report.engine()).isEmpty());
}

TEST(ReportMarkingTest, CurrentAccountReportMarksTheSameWay)
{
    ensureGuiApplication();
    TFrmCorrenteMes window(nullptr);
    MemTable& t = window.CdsCompara;
    t.setFieldDefs(TFrmCorrenteMes::comparaFields());
    t.createDataSet();
    t.append();
    t.setValue("TAG", "CONTA");
    t.setValue("SALDOFINAL1", "5.00");
    t.setValue("SALDOFINAL2", "5.01");
    t.setValue("SITUACAO", "DF");
    t.post();
    CorrenteReport report(window);
    t.moveToView(0);
    EXPECT_EQ(emphasised(report.engine()), (QStringList{QStringLiteral("5.00"), QStringLiteral("5.01")}));
}

} // namespace vx::test
