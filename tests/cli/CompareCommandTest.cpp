// Runs the real verixduo-compare program on the demo files and checks what a
// scheduled job or a script would rely on: the exit status, the messages on
// standard error in order, and the files it writes.
#include "memtable/MemTable.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QStringList errLines;
    QString out;
};

class CompareProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = vx::test::makeInstallation(dir_.path());
    }

    static QString sample(const char* name)
    {
        return vx::test::sourceRoot() + QStringLiteral("/demo/samples/") + QString::fromUtf8(name);
    }

    ProgramRun run(QStringList args)
    {
        args << QStringLiteral("--pasta-programa") << program_;
        QProcess p;
        p.start(QStringLiteral(VERIXAN_BINARY_ROOT) + QStringLiteral("/bin/verixduo-compare"), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        ProgramRun r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                r.errLines << line;
        }
        return r;
    }

    QTemporaryDir dir_;
    QString program_;
};

TEST_F(CompareProgram, ExitStatusTellsEqualDifferentAndRejected)
{
    const char* accepted = "Balancete_conta_contabil_marco_2024_aceito.xml";
    const char* regenerated = "Balancete_conta_contabil_marco_2024_gerado.xml";

    // The same values in another file (created on another day).
    QByteArray resent = vx::test::readFile(sample(accepted));
    ASSERT_TRUE(resent.contains("<gen:DataCriacaoXML>2024-04-10</gen:DataCriacaoXML>"));
    resent.replace("<gen:DataCriacaoXML>2024-04-10</gen:DataCriacaoXML>",
                   "<gen:DataCriacaoXML>2024-04-11</gen:DataCriacaoXML>");
    const QString resentPath = dir_.filePath(QStringLiteral("reenviado.xml"));
    vx::test::writeFile(resentPath, resent);
    ProgramRun same = run({"contabil", sample(accepted), resentPath});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.errLines,
              QStringList({"Atenção: Informe o próximo arquivo!", "Atenção: Não foram encontradas inconsistências!"}));

    ProgramRun differ = run({"contabil", sample(accepted), sample(regenerated)});
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_EQ(differ.errLines.value(1), "Atenção: Arquivos com inconsistências, verifique!!!");

    ProgramRun wrongKind =
        run({"contabil", sample(accepted), sample("Balancete_conta_corrente_marco_2024_aceito.xml")});
    EXPECT_EQ(wrongKind.exitCode, 2);

    ProgramRun wrongYear =
        run({"contabil", sample(accepted), sample("Balancete_conta_contabil_marco_2023_ano_errado.xml")});
    EXPECT_EQ(wrongYear.exitCode, 2);
    EXPECT_TRUE(wrongYear.errLines.join('\n').contains("Arquivo XML não é referente ao Exercício de 2024!!!"));

    ProgramRun broken =
        run({"contabil", sample(accepted), sample("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml")});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_TRUE(broken.errLines.join('\n').contains("Arquivo inválido!"));
    EXPECT_TRUE(broken.errLines.join('\n').contains("Operação Cancelada!!! Arquivo XML com Erros, verifique!!!"));

    // The second file is checked on the side from the start; a first file
    // rejected ends the run before anything of the second is said.
    ProgramRun firstBroken =
        run({"contabil", sample("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml"), sample(regenerated)});
    EXPECT_EQ(firstBroken.exitCode, 2);
    EXPECT_TRUE(firstBroken.errLines.join('\n').contains("Arquivo inválido!"));
    EXPECT_TRUE(firstBroken.errLines.last().contains("o arquivo 1"));
    EXPECT_FALSE(firstBroken.errLines.join('\n').contains("Informe o próximo arquivo!"));

    ProgramRun missing = run({"contabil", sample(accepted), dir_.filePath("nao-existe.xml")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.errLines.join('\n').contains("Atenção: Arquivo Xml não Encontrado!"));
}

// File 2 must be another file of the same month and entity as file 1: the
// window would ask, the command line cannot, so such a pair is refused.
TEST_F(CompareProgram, APairOfTheSameFileOrOfDifferentMonthsIsRefused)
{
    const struct {
        const char* kind;
        const char* accepted;
    } kinds[] = {
        {"contabil", "Balancete_conta_contabil_marco_2024_aceito.xml"},
        {"corrente", "Balancete_conta_corrente_marco_2024_aceito.xml"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const QString first = sample(k.accepted);
        const QByteArray bytes = vx::test::readFile(first);
        const QString copy = dir_.filePath(QStringLiteral("copia-%1.xml").arg(k.kind));
        vx::test::writeFile(copy, bytes);
        QByteArray april = bytes;
        april.replace("<gen:MesExercicio>3</gen:MesExercicio>", "<gen:MesExercicio>4</gen:MesExercicio>");
        const QString aprilPath = dir_.filePath(QStringLiteral("abril-%1.xml").arg(k.kind));
        vx::test::writeFile(aprilPath, april);
        QByteArray otherEntity = bytes;
        otherEntity.replace("<gen:Entidade>1</gen:Entidade>", "<gen:Entidade>2</gen:Entidade>");
        const QString otherEntityPath = dir_.filePath(QStringLiteral("entidade-%1.xml").arg(k.kind));
        vx::test::writeFile(otherEntityPath, otherEntity);

        const struct {
            QString second;
            QString said;
        } cases[] = {
            {first, QStringLiteral("Atenção: O arquivo informado é o mesmo já inserido como arquivo 1 (%1). Informe "
                                   "o arquivo gerado agora para comparar com ele.")
                        .arg(QString::fromUtf8(k.accepted))},
            {copy, QStringLiteral("Atenção: O arquivo informado é o mesmo já inserido como arquivo 1 (%1). Informe "
                                  "o arquivo gerado agora para comparar com ele.")
                       .arg(QString::fromUtf8(k.accepted))},
            {aprilPath,
             QStringLiteral("Atenção: Os arquivos são de meses diferentes: 03/2024 e 04/2024. Deseja continuar?")},
            {otherEntityPath,
             QStringLiteral("Atenção: Os arquivos são de entidades diferentes: 1 e 2. Deseja continuar?")},
        };
        for (const auto& c : cases) {
            for (const char* validation : {"", "--sem-validacao"}) {
                QStringList args = {QString::fromUtf8(k.kind), first, c.second};
                if (*validation)
                    args << QString::fromUtf8(validation);
                const ProgramRun r = run(args);
                const std::string said = r.errLines.join('\n').toStdString();
                EXPECT_EQ(r.exitCode, 2) << said;
                EXPECT_TRUE(r.errLines.contains(c.said)) << said;
                EXPECT_EQ(r.errLines.value(r.errLines.size() - 1),
                          QStringLiteral("verixduo-compare: o arquivo 2 (%1) foi rejeitado.").arg(c.second))
                    << said;
                EXPECT_FALSE(r.errLines.join('\n').contains("inconsistências")) << said;
            }
        }
    }
}

TEST_F(CompareProgram, CurrentAccountsWithAndWithoutValidation)
{
    const QString a = sample("Balancete_conta_corrente_marco_2024_aceito.xml");
    const QString b = sample("Balancete_conta_corrente_marco_2024_gerado.xml");
    ProgramRun validated = run({"corrente", a, b});
    EXPECT_EQ(validated.exitCode, 1);
    EXPECT_TRUE(validated.errLines.contains(
        "Atenção: Deseja efetuar a validação do arquivo? Este processo pode ser demorado!!!!"));

    ProgramRun unvalidated = run({"corrente", a, b, "--sem-validacao"});
    EXPECT_EQ(unvalidated.exitCode, 1);
}

// A second file whose month element carries another prefix bound to the same
// namespace is refused with the reason; a file that repeats a key is compared
// as always (the later record wins) and the command line names the key.
TEST_F(CompareProgram, MonthWithAnotherPrefixAndRepeatedKeysAreExplained)
{
    const QString accepted = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    QByteArray bytes = vx::test::readFile(sample("Balancete_conta_contabil_marco_2024_gerado.xml"));

    QByteArray prefixed = bytes;
    prefixed.replace("xmlns:gen=", "xmlns:g=\"http://www.tce.sp.gov.br/audesp/xml/generico\" xmlns:gen=");
    prefixed.replace("<gen:MesExercicio>3</gen:MesExercicio>", "<g:MesExercicio>3</g:MesExercicio>");
    ASSERT_TRUE(prefixed.contains("<g:MesExercicio>"));
    const QString prefixedPath = dir_.filePath(QStringLiteral("prefixo.xml"));
    vx::test::writeFile(prefixedPath, prefixed);
    const ProgramRun other = run({"contabil", accepted, prefixedPath});
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_TRUE(other.errLines.join('\n').contains("O elemento do mês está escrito \"g:MesExercicio\""))
        << other.errLines.join('\n').toStdString();

    // The first record once more at the end, with another initial balance.
    const int from = bytes.indexOf("<ContaMovimento>");
    const int to = bytes.indexOf("</ContaMovimento>", from) + int(strlen("</ContaMovimento>"));
    QByteArray again = bytes.mid(from, to - from);
    again.replace("<SaldoInicial>2512400.35</SaldoInicial>", "<SaldoInicial>1.00</SaldoInicial>");
    ASSERT_TRUE(again.contains("<SaldoInicial>1.00</SaldoInicial>"));
    bytes.insert(bytes.indexOf("</MovimentoMensal>"), again);
    const QString repeatedPath = dir_.filePath(QStringLiteral("repetido.xml"));
    vx::test::writeFile(repeatedPath, bytes);
    const ProgramRun repeated = run({"contabil", accepted, repeatedPath, "--sem-validacao"});
    EXPECT_EQ(repeated.exitCode, 1);
    EXPECT_TRUE(
        repeated.errLines.contains(QStringLiteral("verixduo-compare: aviso: o arquivo 2 (%1) repete 1 chave(s); "
                                                  "vale o último registro de cada: 1 / 111000000")
                                       .arg(repeatedPath)))
        << repeated.errLines.join('\n').toStdString();
}

TEST_F(CompareProgram, SavedPacketHoldsEveryRowAndReadsBack)
{
    const QString packet = dir_.filePath("analise.xml");
    ProgramRun r =
        run({"contabil", sample("Balancete_conta_contabil_marco_2024_aceito.xml"),
             sample("Balancete_conta_contabil_marco_2024_gerado.xml"), "--salvar", packet, "--apenas-inconsistencias"});
    ASSERT_EQ(r.exitCode, 1);

    vx::MemTable t("CdsCompara");
    t.loadFromFile(packet.toStdString());
    const int sit = t.field("SITUACAO");
    int marked = 0, rows = 0;
    for (t.first(); !t.eof(); t.next()) {
        ++rows;
        if (t.value(sit) == "DF")
            ++marked;
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(rows, marked) << "the packet keeps the unmarked rows although only marked rows were shown";
    // It names the files it compares, as the window's saved analysis does.
    EXPECT_EQ(t.param("ARQUIVO1_NOME"), "Balancete_conta_contabil_marco_2024_aceito.xml");
    EXPECT_EQ(t.param("ARQUIVO2_NOME"), "Balancete_conta_contabil_marco_2024_gerado.xml");
    EXPECT_EQ(t.param("ARQUIVO2_MES"), "3");
    EXPECT_FALSE(t.param("SALVO_EM").empty());
}

TEST_F(CompareProgram, HelpAndMistakesAnswerInPortuguese)
{
    ProgramRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Uso: verixduo-compare"));
    ProgramRun mistake = run({"balanco", "a", "b"});
    EXPECT_EQ(mistake.exitCode, 2);
    EXPECT_TRUE(mistake.errLines.join('\n').contains("Tipo desconhecido"));
}

} // namespace

namespace {

TEST_F(CompareProgram, SpreadsheetsCarryTheRowsShownWithAccentsIntact)
{
    const QString csv = dir_.filePath("analise.csv");
    const QString xlsx = dir_.filePath("analise.xlsx");
    ProgramRun r = run({"contabil", sample("Balancete_conta_contabil_marco_2024_aceito.xml"),
                        sample("Balancete_conta_contabil_marco_2024_gerado.xml"), "--csv", csv, "--xlsx", xlsx,
                        "--apenas-inconsistencias"});
    ASSERT_EQ(r.exitCode, 1);

    const QByteArray bytes = vx::test::readFile(csv);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 byte-order mark";
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("ENTIDADE;CONTACONTABIL;NOME_CONTA;"));
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].contains(";DF;")) << "only marked rows are shown: " << lines[i].toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Bancos Conta Movimento – Recursos Próprios")));

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(strings.contains(QStringLiteral("Recursos Próprios"))) << strings.left(400).toStdString();
}

TEST_F(CompareProgram, PdfReportIsDrawnWithoutAScreen)
{
    // Only this option starts the graphical part of Qt; the rest runs without it.
    const QString pdf = dir_.filePath("relatorio.pdf");
    ProgramRun r = run({"contabil", sample("Balancete_conta_contabil_marco_2024_aceito.xml"),
                        sample("Balancete_conta_contabil_marco_2024_gerado.xml"), "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 1);
    const QByteArray bytes = vx::test::readFile(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(16).toStdString();
    EXPECT_GT(bytes.size(), 4000);
}

} // namespace

namespace {

TEST_F(CompareProgram, AFileWhoseSchemaCannotBeFoundIsNotComparedAsValid)
{
    // Nobody can locate a schema for the command line: before, such a file was
    // checked only for being well-formed and compared as if valid.
    const QByteArray accepted = vx::test::readFile(sample("Balancete_conta_contabil_marco_2024_aceito.xml"));
    const QByteArray location = "xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/balancete "
                                "AUDESP_CONTASCONTABEIS_2024_A.XSD\"";
    ASSERT_TRUE(accepted.contains(location));
    QByteArray noReference = accepted;
    noReference.replace(location, "");
    QByteArray doctype = noReference;
    doctype.replace("<BalanceteContabilGeral ",
                    "<!DOCTYPE BalanceteContabilGeral SYSTEM \"nenhum.dtd\">\n"
                    "<BalanceteContabilGeral ");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"sem-esquema.xml", noReference, "não indica o seu esquema XSD"},
        {"doctype.xml", doctype, "o esquema XSD \"nenhum.dtd\" não foi encontrado"},
    };
    for (const auto& c : cases) {
        const QString file = dir_.filePath(QString::fromUtf8(c.name));
        vx::test::writeFile(file, c.bytes);
        const QString good = sample("Balancete_conta_contabil_marco_2024_gerado.xml");
        ProgramRun r = run({"contabil", good, file});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        const QString said = r.errLines.join('\n');
        EXPECT_TRUE(said.contains(QStringLiteral("O arquivo %1 não foi validado: ").arg(file))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.why))) << said.toStdString();
        EXPECT_TRUE(r.errLines.last().contains("o arquivo 2")) << said.toStdString();
        // Left out of the check on purpose, it is compared.
        EXPECT_EQ(run({"contabil", good, file, "--sem-validacao"}).exitCode, 1) << c.name;
    }
}

} // namespace
