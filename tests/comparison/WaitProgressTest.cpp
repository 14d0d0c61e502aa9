/*
 * Checks the Portuguese progress texts for bytes and rows, and how often a progress object
 * reports. The text functions are called directly and compared by their result. The reporting is
 * observed through a counter, first with a scripted dialog service installed and then without one.
 */
#include "dialogs/ScriptedDialogService.h"
#include "dialogs/WaitProgress.h"

#include <gtest/gtest.h>

namespace vx::test {

TEST(WaitProgressTest, TextNamesTheShareRead)
{
    // 1258291 bytes are 1,2 MB and 3565158 are 3,4 MB at 1048576 bytes each. The share is 35,29
    // percent, told as 35.
    EXPECT_EQ(WaitProgress::text(QStringLiteral("Validando"), 1258291, 3565158),
              QStringLiteral("Validando: 1,2 MB de 3,4 MB (35%)"));
    EXPECT_EQ(WaitProgress::text(QStringLiteral("Lendo o arquivo"), 2048, 4096),
              QStringLiteral("Lendo o arquivo: 2 KB de 4 KB (50%)"));
    // A total of 0 leaves out both the total and the share, so nothing is divided by zero.
    EXPECT_EQ(WaitProgress::text(QStringLiteral("Lendo"), 5000, 0), QStringLiteral("Lendo: 5 KB"));
    // More read than the total is told as the total, so the share stops at 100.
    EXPECT_EQ(WaitProgress::text(QStringLiteral("Lendo"), 9000, 4096), QStringLiteral("Lendo: 4 KB de 4 KB (100%)"));
    // A step over rows counts them, grouped the Brazilian way whatever the locale.
    EXPECT_EQ(WaitProgress::rowsText(QStringLiteral("Inserindo Informações"), 1234, 5000),
              QStringLiteral("Inserindo Informações: 1.234 de 5.000 linhas (24%)"));
    EXPECT_EQ(WaitProgress::rowsText(QStringLiteral("Inserindo"), 1234567, 0),
              QStringLiteral("Inserindo: 1.234.567 linhas"));
}

// With an interval of 60000 the steps from 10 to 99990 stay silent, and with an interval of 0 all
// five calls report although none reaches the end.
TEST(WaitProgressTest, TellsTheDialogAtTheStartAtTheEndAndNotMoreOftenThanItsInterval)
{
    ScriptedDialogService service;
    installDialogService(&service);
    WaitProgress progress(QStringLiteral("Lendo"), 60000, 4);
    auto report = progress.callback();
    for (long long done = 0; done < 100000; done += 10)
        report(done, 100000);
    EXPECT_EQ(progress.reports(), 1); // only the first call: the interval never passed
    report(100000, 100000);
    EXPECT_EQ(progress.reports(), 2); // the end is always told
    // The service is a local object, so it is taken out before the test returns.
    installDialogService(nullptr);

    WaitProgress often(QStringLiteral("Lendo"), 0, 1);
    for (int i = 1; i <= 5; ++i)
        often(i, 10);
    EXPECT_EQ(often.reports(), 5);
}

} // namespace vx::test
