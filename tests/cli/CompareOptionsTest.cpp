/*
 * Passes argument lists straight to the command-line parser, without a program name in front, and
 * checks what comes back. A successful parse must fill the options object; a refused one must
 * return false and leave a Portuguese reason in the error string. No process is started and the
 * named files need not exist.
 */
#include "cli/CompareOptions.h"
#include <gtest/gtest.h>

using vx::CompareOptions;

TEST(CompareOptions, ReadsKindFilesAndEveryOption)
{
    CompareOptions o;
    QString err;
    ASSERT_TRUE(CompareOptions::parse({"corrente", "a.xml", "b.xml", "--pasta-programa", "/p", "--sem-validacao",
                                       "--salvar", "s.xml", "--csv", "c.csv", "--csv-ponto", "--xlsx", "x.xlsx",
                                       "--pdf", "r.pdf", "--apenas-inconsistencias"},
                                      o, err))
        << err.toStdString();
    EXPECT_EQ(o.kind, CompareOptions::Kind::Corrente);
    EXPECT_EQ(o.file1, "a.xml");
    EXPECT_EQ(o.file2, "b.xml");
    EXPECT_EQ(o.programFolder, "/p");
    EXPECT_TRUE(o.skipValidation);
    EXPECT_TRUE(o.onlyInconsistencies);
    EXPECT_EQ(o.savePacket, "s.xml");
    EXPECT_EQ(o.csv, "c.csv");
    EXPECT_TRUE(o.csvPoint);
    EXPECT_EQ(o.xlsx, "x.xlsx");
    EXPECT_EQ(o.pdf, "r.pdf");
}

TEST(CompareOptions, RefusesMistakesWithAPortugueseReason)
{
    struct Case {
        QStringList args;
        // A fragment is enough, since the match is by substring; it is decoded as UTF-8 because
        // "Opção" is not ASCII.
        const char* reasonPart;
    } cases[] = {
        {{}, "Informe o tipo"},
        {{"contabil", "a.xml"}, "Informe o tipo"},
        {{"balanco", "a.xml", "b.xml"}, "Tipo desconhecido"},
        {{"contabil", "a.xml", "b.xml", "--csv"}, "precisa de um valor"},
        {{"contabil", "a.xml", "b.xml", "--tudo"}, "Opção desconhecida"},
        {{"contabil", "a.xml", "b.xml", "--csv-ponto"}, "--csv-ponto vale apenas junto com --csv"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so a reason left by the previous one cannot satisfy the
        // check.
        CompareOptions o;
        QString err;
        EXPECT_FALSE(CompareOptions::parse(c.args, o, err)) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.reasonPart))) << err.toStdString();
    }
}

TEST(CompareOptions, HelpAndVersionWinOverMissingFiles)
{
    CompareOptions o;
    QString err;
    ASSERT_TRUE(CompareOptions::parse({"--help"}, o, err));
    EXPECT_EQ(o.action, CompareOptions::Action::Help);
    // The same object still holds Help, so the parser must overwrite the action. Without
    // --version, a kind with no files would be refused.
    ASSERT_TRUE(CompareOptions::parse({"contabil", "--version"}, o, err));
    EXPECT_EQ(o.action, CompareOptions::Action::Version);
}
