// "verixduo-compare conferencia" run for real: the hand-made cases of the
// ledger/current-account check, the exit status, the messages on standard
// error and the files it writes.
#include "reconciliation/ReconciliationCases.h"
#include "support/TestSupport.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx::test {
namespace {

// Each test gets a fresh installation in a temporary folder; the input files and the results go
// into that same folder and disappear with it.
class ConferenciaProgram : public ::testing::Test {
protected:
    struct Run {
        int exitCode = -1;
        QStringList errLines;
    };

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = makeInstallation(dir_.path());
    }

    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = dir_.filePath(name);
        writeFile(path, text);
        return path;
    }

    static QString sample(const char* name)
    {
        return sourceRoot() + QStringLiteral("/demo/samples/") + QString::fromUtf8(name);
    }

    Run run(QStringList args)
    {
        // Callers pass just the files and options: the subcommand goes in front of them and the
        // installation's folder at the end.
        args.prepend(QStringLiteral("conferencia"));
        args << QStringLiteral("--pasta-programa") << program_;
        QProcess p;
        startCompareProgram(p, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        Run r;
        // A crash becomes -1, which is none of the statuses 0, 1 and 2 expected below.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.errLines = outputLines(p.readAllStandardError());
        return r;
    }

    // The CSV line of `account`, without the byte-order mark.
    QString csvLine(const QString& csv, const QString& account)
    {
        // The mark is three bytes in UTF-8, so it is cut before decoding. Splitting on the full CR
        // LF leaves no stray CR that would defeat the endsWith checks.
        const QStringList lines = QString::fromUtf8(readFile(csv).mid(3)).split(QStringLiteral("\r\n"));
        // Sections count from 0, so section 1 is the second column: in "1;111;x" it is "111". The
        // first matching line wins.
        for (const QString& l : lines)
            if (l.section(QLatin1Char(';'), 1, 1) == account)
                return l;
        // An account that is missing gives an empty string, which fails the caller's endsWith
        // check instead of passing unnoticed.
        return {};
    }

    QTemporaryDir dir_;
    QString program_;
};

TEST_F(ConferenciaProgram, HandMadeCases)
{
    // The same file names serve every case, so each run has to overwrite what the one before it
    // wrote.
    for (const ReconciliationCase& c : reconciliationCases()) {
        SCOPED_TRACE(c.name);
        const QString csv = dir_.filePath(QStringLiteral("resultado.csv"));
        Run r = run({write("balancete.xml", ledgerFile(c.ledger)), write("corrente.xml", currentFile(c.current)),
                     "--sem-validacao", "--csv", csv});
        // Status 0 means the two files agree and 1 that something differs; 2 is kept for pairs
        // that cannot be checked.
        EXPECT_EQ(r.exitCode, c.expected.empty() ? 0 : 1) << r.errLines.join('\n').toStdString();
        const QString line = csvLine(csv, QStringLiteral("111"));
        // The line ends with the situation and its description. An agreeing account ends in ";;",
        // both empty; one expected to say "créditos, saldo final" ends in ";DF;créditos, saldo
        // final".
        const QString situation = c.expected.empty() ? QStringLiteral(";;") : QStringLiteral(";DF;");
        EXPECT_TRUE(line.endsWith(situation + QString::fromStdString(c.expected))) << line.toStdString();
    }
}

TEST_F(ConferenciaProgram, RefusedPairsExitWithTwo)
{
    // Both files are built from the same record, so the months 3 and 4 are the one thing that can
    // get the first pair refused.
    const std::vector<Rec> recs = {ledger111()};
    Run month = run({write("b.xml", ledgerFile(recs, "2024", "3")), write("c.xml", currentFile(recs, "2024", "4")),
                     "--sem-validacao"});
    EXPECT_EQ(month.exitCode, 2);
    EXPECT_TRUE(month.errLines.contains("Atenção: Os arquivos não são do mesmo mês: balancete 3, conta corrente 4!!!"))
        << month.errLines.join('\n').toStdString();

    // c.xml now holds a second ledger where the current-account file belongs.
    Run twice = run({write("b.xml", ledgerFile(recs)), write("c.xml", ledgerFile(recs)), "--sem-validacao"});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.errLines.join('\n').contains("Atenção: Arquivo XML não é de Conta Corrente!!!"));

    // The entity is "um"; the wording of the message is left open, but standard error must not be
    // empty.
    Run notNumber = run({write("b.xml", ledgerFile({{"um", "111", "1", "D", "0", "0", "1", "D"}})),
                         write("c.xml", currentFile(recs)), "--sem-validacao"});
    EXPECT_EQ(notNumber.exitCode, 2) << "an entity that is not a whole number stops the check with a message";
    EXPECT_FALSE(notNumber.errLines.isEmpty());
}

TEST_F(ConferenciaProgram, DemoPairsWithValidationAndEveryOutput)
{
    // From here on validation stays on, as --sem-validacao is not passed.
    const QString current = sample("Balancete_conta_corrente_marco_2024_aceito.xml");
    Run agree = run({sample("Conferencia_balancete_marco_2024_confere.xml"), current});
    EXPECT_EQ(agree.exitCode, 0);
    EXPECT_EQ(agree.errLines.last(), "Atenção: Não foram encontradas inconsistências!");

    const QString csv = dir_.filePath("so-inconsistencias.csv");
    const QString xlsx = dir_.filePath("conferencia.xlsx");
    const QString pdf = dir_.filePath("conferencia.pdf");
    Run differ = run({sample("Conferencia_balancete_marco_2024_diverge.xml"), current, "--apenas-inconsistencias",
                      "--csv", csv, "--xlsx", xlsx, "--pdf", pdf});
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_EQ(differ.errLines.last(), "Atenção: Arquivos com inconsistências, verifique!!!");
    // Empty parts are skipped so that a CR LF after the last line does not count as a fourth line.
    const QStringList lines = QString::fromUtf8(readFile(csv).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << "header and the two accounts that do not agree";
    EXPECT_TRUE(csvLine(csv, "111110200").endsWith(";DF;créditos, saldo final"));
    // An xlsx file is a ZIP package, which starts with "PK". These two checks look at the kind of
    // file written, not at its content.
    EXPECT_TRUE(readFile(xlsx).startsWith("PK"));
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF-"));
}

} // namespace
} // namespace vx::test
