// Runs the real verixduo-compare program on the demo files and checks what a
// scheduled job or a script would rely on: the exit status, the messages on
// standard error in order, and the files it writes.
#include "CompareProgram.h"
#include "memtable/MemTable.h"
#include "report/XlsxPackageCheck.h"
#include "support/SymbolicLink.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {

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
// namespace is read as any other (names are matched by namespace and local
// name); a file that repeats a key is compared as always (the later record
// wins) and the command line names the key.
TEST_F(CompareProgram, MonthWithAnotherPrefixIsReadAndRepeatedKeysAreExplained)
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
    EXPECT_EQ(other.exitCode, 1) << other.errLines.join('\n').toStdString();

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

// Two files whose records differ only past the width of the column that
// keeps the value (a long current-account identity, an amount written with
// many leading zeros) were taken as equal; such a file is refused, naming the
// record, the field and the width.
TEST_F(CompareProgram, ValuesLongerThanTheirColumnAreRefusedNotCut)
{
    const struct {
        const char* kind;
        const char* sample;
        QByteArray written;     // as the sample writes it
        QByteArray prefix;      // what replaces it, before the last character
        const char* refusal;    // the part of the message that names record, field and width
    } cases[] = {
        {"corrente", "Balancete_conta_corrente_marco_2024_aceito.xml",
         "Complemento=\"Conv\xea" "nio n\xba 12/2024\"", "Complemento=\"" + QByteArray(240, 'A'),
         "o registro 3 (ContaCorrenteDespesa, conta 622110000) tem no campo CORRENTE um valor de"},
        {"contabil", "Balancete_conta_contabil_marco_2024_aceito.xml", "<SaldoInicial>2512400.35</SaldoInicial>",
         "<SaldoInicial>" + QByteArray(60, '0'), "tem no campo SALDOINICIAL um valor de 64 caracteres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QByteArray bytes = vx::test::readFile(sample(c.sample));
        ASSERT_TRUE(bytes.contains(c.written));
        QStringList paths;
        for (const char* last : {"1", "2"}) {
            QByteArray changed = bytes;
            const QByteArray tail = QByteArray(c.kind) == "corrente" ? QByteArray(last) + "\""
                                                                      : QByteArray(last) + ".00</SaldoInicial>";
            changed.replace(c.written, c.prefix + tail);
            paths << dir_.filePath(QStringLiteral("%1-%2.xml").arg(QLatin1String(c.kind), QLatin1String(last)));
            vx::test::writeFile(paths.last(), changed);
        }
        const ProgramRun r = run({c.kind, paths[0], paths[1]});
        const QString said = r.errLines.join('\n');
        EXPECT_EQ(r.exitCode, 2) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.refusal))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("e a comparação guarda no máximo"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Não foram encontradas inconsistências"))) << said.toStdString();
    }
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

    const std::optional<QByteArray> stringsPart =
        vx::XlsxPackageCheck::part(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_TRUE(stringsPart.has_value()) << vx::XlsxPackageCheck::problem(xlsx).toStdString();
    const QString strings = QString::fromUtf8(*stringsPart);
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

// A record nesting 100,000 elements (700 KB) is refused with a message, as
// file 1 or 2, checked or not: before, the reading recursed as deep as the
// file and the program died of a stack overflow.
TEST_F(CompareProgram, ElementsNestedWithoutEndAreRefused)
{
    const QByteArray nest = QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000);
    const struct {
        const char* kind;
        const char* sampleName;
    } kinds[] = {
        {"contabil", "Balancete_conta_contabil_marco_2024_aceito.xml"},
        {"corrente", "Balancete_conta_corrente_marco_2024_aceito.xml"},
    };
    for (const auto& k : kinds) {
        const QString good = sample(k.sampleName);
        QByteArray bytes = vx::test::readFile(good);
        const qsizetype at = bytes.indexOf("<SaldoInicial>");
        ASSERT_GT(at, 0);
        bytes.insert(at, nest);
        const QString deep = dir_.filePath(QStringLiteral("profundo-%1.xml").arg(QString::fromUtf8(k.kind)));
        vx::test::writeFile(deep, bytes);
        for (const QStringList& files : {QStringList{good, deep}, QStringList{deep, good}}) {
            for (bool validated : {true, false}) {
                QStringList args = QStringList{QString::fromUtf8(k.kind)} + files;
                if (!validated)
                    args << QStringLiteral("--sem-validacao");
                ProgramRun r = run(args);
                const QString said = r.errLines.join('\n');
                EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << said.toStdString();
                EXPECT_TRUE(said.contains(validated ? QStringLiteral("Arquivo inválido!")
                                                    : QStringLiteral("Elementos aninhados em mais de 256 níveis")))
                    << said.toStdString();
            }
        }
    }
}

// Values written as CDATA sections are read as the text they hold, in every
// reading (before, such a record was left incomplete or its value read as
// empty, and two files that differ were found equal).
TEST_F(CompareProgram, ValuesInCdataSectionsAreRead)
{
    const char* ledger = "Balancete_conta_contabil_marco_2024_aceito.xml";
    const char* current = "Balancete_conta_corrente_marco_2024_aceito.xml";
    const struct {
        const char* kind;
        const char* first;
        const char* second; // wrapped in CDATA at its first `element`
        const char* element;
        const char* value; // null: the value as it was
        int exitCode;
    } cases[] = {
        {"contabil", ledger, ledger, "SaldoInicial", nullptr, 0},
        {"contabil", ledger, ledger, "SaldoInicial", "999.99", 1},
        {"corrente", current, current, "SaldoFinal", nullptr, 0},
        {"corrente", current, current, "SaldoFinal", "1.00", 1},
        {"corrente", current, current, "NaturezaDespesa", "31901199", 1},
        {"conferencia", "Conferencia_balancete_marco_2024_confere.xml", current, "SaldoInicial", nullptr, 0},
        {"conferencia", "Conferencia_balancete_marco_2024_confere.xml", current, "SaldoInicial", "7.00", 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        QByteArray bytes = vx::test::readFile(sample(c.second));
        const QByteArray open = QByteArray("<") + c.element + ">";
        const qsizetype from = bytes.indexOf(open) + open.size();
        const qsizetype to = bytes.indexOf(QByteArray("</") + c.element + ">", from);
        ASSERT_GT(from, open.size());
        const QByteArray value = c.value ? QByteArray(c.value) : bytes.mid(from, to - from);
        bytes.replace(from, to - from, "<![CDATA[" + value + "]]>");
        const QString file = dir_.filePath(QStringLiteral("cdata-%1.xml").arg(++n));
        vx::test::writeFile(file, bytes);
        for (bool validated : {true, false}) {
            QStringList args{QString::fromUtf8(c.kind), sample(c.first), file};
            if (!validated)
                args << QStringLiteral("--sem-validacao");
            ProgramRun r = run(args);
            EXPECT_EQ(r.exitCode, c.exitCode) << c.kind << " " << c.element << " " << (c.value ? c.value : "")
                                              << "\n" << r.errLines.join('\n').toStdString();
        }
    }
}

// A file whose schema reference names an existing lax schema is validated
// against the official one all the same, and the command line says which
// schema validated each file (before, the file's own schema was used and
// "1.250,00 reais" passed as an amount).
TEST_F(CompareProgram, AFileDoesNotChooseItsOwnSchema)
{
    const QString official = vx::test::demoSchemaFolder() + QStringLiteral("/dadoscontabeis/");
    const QString lax = dir_.filePath(QStringLiteral("lax/"));
    QDir().mkpath(lax);
    for (const char* name : {"AUDESP_CONTASCONTABEIS_2024_A.XSD", "AUDESP_GENERICO_2024_A.XSD"}) {
        // Amounts become any text: decimal restrictions lose their facets.
        QByteArray xsd;
        for (const QByteArray& line : vx::test::readFile(official + QString::fromUtf8(name)).split('\n'))
            if (!line.contains("Digits value") && !line.contains("Inclusive value"))
                xsd += line + '\n';
        xsd.replace("base=\"xs:decimal\"", "base=\"xs:string\"");
        vx::test::writeFile(lax + QString::fromUtf8(name), xsd);
    }
    const QString laxSchema = lax + QStringLiteral("AUDESP_CONTASCONTABEIS_2024_A.XSD");
    ASSERT_FALSE(vx::test::readFile(laxSchema).contains("xs:decimal"));

    const QString good = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    QByteArray bytes = vx::test::readFile(good);
    bytes.replace(" AUDESP_CONTASCONTABEIS_2024_A.XSD\"", " " + laxSchema.toUtf8() + "\"");
    bytes.replace("<SaldoInicial>2512400.35</SaldoInicial>", "<SaldoInicial>1.250,00 reais</SaldoInicial>");
    ASSERT_TRUE(bytes.contains(laxSchema.toUtf8()));
    ASSERT_TRUE(bytes.contains("1.250,00 reais"));
    const QString file = dir_.filePath(QStringLiteral("esquema-proprio.xml"));
    vx::test::writeFile(file, bytes);

    ProgramRun r = run({"contabil", good, file});
    EXPECT_EQ(r.exitCode, 2) << r.errLines.join('\n').toStdString();
    EXPECT_TRUE(r.errLines.join('\n').contains("Arquivo inválido!"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("%1: validado pelo esquema %2").arg(file, vx::test::demoSchemaFolder())))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(laxSchema));
}

// A valid file that declares its namespaces in another order, in single
// quotes, is validated and compared (before, the namespace was taken from the
// first "xmlns" in the bytes and the file was refused, blaming the schema).
TEST_F(CompareProgram, NamespacesDeclaredInAnyOrderAreRead)
{
    const QString accepted = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    QByteArray bytes = vx::test::readFile(accepted);
    const QByteArray declarations = "xmlns=\"http://www.tce.sp.gov.br/audesp/xml/balancete\" "
                                    "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\"";
    ASSERT_TRUE(bytes.contains(declarations));
    bytes.replace(declarations, "xmlns:gen='http://www.tce.sp.gov.br/audesp/xml/generico' "
                                "xmlns='http://www.tce.sp.gov.br/audesp/xml/balancete'");
    const QString file = dir_.filePath(QStringLiteral("ordem.xml"));
    vx::test::writeFile(file, bytes);
    ProgramRun r = run({"contabil", accepted, file});
    EXPECT_EQ(r.exitCode, 0) << r.errLines.join('\n').toStdString();
}

// A file may bind the AUDESP namespace to a prefix of its own for some
// records (<b:SaldoInicial>): its values are read by namespace and local name
// (before, the ledger reading gave a blank row and the current-account
// reading poured the values into the identity, and two files that differ
// compared equal).
TEST_F(CompareProgram, ElementsWithAnotherPrefixForTheSameNamespaceAreRead)
{
    const struct {
        const char* kind;
        const char* sampleName;
        const char* ns;
        const char* record; // its first one gets the prefix on every element
        const char* value;  // a value of that record, and what it becomes (null: unchanged)
        const char* changed;
        int exitCode;
    } cases[] = {
        {"contabil", "Balancete_conta_contabil_marco_2024_aceito.xml", "http://www.tce.sp.gov.br/audesp/xml/balancete",
         "ContaMovimento", "<SaldoInicial>2512400.35</SaldoInicial>", nullptr, 0},
        {"contabil", "Balancete_conta_contabil_marco_2024_aceito.xml", "http://www.tce.sp.gov.br/audesp/xml/balancete",
         "ContaMovimento", "<SaldoInicial>2512400.35</SaldoInicial>", "<SaldoInicial>1.00</SaldoInicial>", 1},
        {"corrente", "Balancete_conta_corrente_marco_2024_aceito.xml",
         "http://www.tce.sp.gov.br/audesp/xml/contascorrentes", "ContaCorrenteDespesa",
         "<SaldoInicial>1200000.00</SaldoInicial>", nullptr, 0},
        {"corrente", "Balancete_conta_corrente_marco_2024_aceito.xml",
         "http://www.tce.sp.gov.br/audesp/xml/contascorrentes", "ContaCorrenteDespesa",
         "<SaldoInicial>1200000.00</SaldoInicial>", "<SaldoInicial>1.00</SaldoInicial>", 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString good = sample(c.sampleName);
        QByteArray bytes = vx::test::readFile(good);
        ASSERT_TRUE(bytes.contains(QByteArray("xmlns=\"") + c.ns + "\"")) << c.ns;
        const QByteArray open = QByteArray("<") + c.record + ">";
        const QByteArray close = QByteArray("</") + c.record + ">";
        const qsizetype from = bytes.indexOf(open);
        const qsizetype to = bytes.indexOf(close, from) + close.size();
        QByteArray record = bytes.mid(from, to - from);
        ASSERT_TRUE(record.contains(c.value)) << c.value;
        if (c.changed)
            record.replace(c.value, c.changed);
        // Every unprefixed tag of the record gets the prefix b.
        record.replace("</", "\x01");
        record.replace("<", "<b:");
        record.replace("\x01", "</b:");
        record.replace("<b:gen:", "<gen:");
        record.replace("</b:gen:", "</gen:");
        bytes.replace(from, to - from, record);
        bytes.replace(QByteArray("xmlns=\"") + c.ns + "\"",
                      QByteArray("xmlns=\"") + c.ns + "\" xmlns:b=\"" + c.ns + "\"");
        const QString file = dir_.filePath(QStringLiteral("prefixo-%1.xml").arg(++n));
        vx::test::writeFile(file, bytes);
        for (bool validated : {true, false}) {
            QStringList args{QString::fromUtf8(c.kind), good, file};
            if (!validated)
                args << QStringLiteral("--sem-validacao");
            ProgramRun r = run(args);
            EXPECT_EQ(r.exitCode, c.exitCode) << c.kind << " " << (c.changed ? c.changed : "") << " "
                                              << validated << "\n" << r.errLines.join('\n').toStdString();
        }
    }
}

} // namespace

namespace {

// A Brazilian clerk's machine: the amounts keep their cents in the XLSX, the
// CSV writes them with a decimal comma (or a point with --csv-ponto).
TEST_F(CompareProgram, AmountsKeepTheirCentsUnderThePortugueseLocale)
{
    vx::test::EnvironmentScope lang("LANG", "pt_BR.UTF-8");
    vx::test::EnvironmentScope all("LC_ALL", "pt_BR.UTF-8");
    const QString csv = dir_.filePath("analise.csv");
    const QString point = dir_.filePath("ponto.csv");
    const QString xlsx = dir_.filePath("analise.xlsx");
    const QStringList files = {"contabil", sample("Balancete_conta_contabil_marco_2024_aceito.xml"),
                               sample("Balancete_conta_contabil_marco_2024_gerado.xml")};
    ASSERT_EQ(run(files + QStringList{"--csv", csv, "--xlsx", xlsx}).exitCode, 1);
    ASSERT_EQ(run(files + QStringList{"--csv", point, "--csv-ponto"}).exitCode, 1);

    const QString commaText = QString::fromUtf8(vx::test::readFile(csv));
    EXPECT_TRUE(commaText.contains(QStringLiteral(";2512400,35;"))) << commaText.left(600).toStdString();
    EXPECT_FALSE(commaText.contains(QStringLiteral("2512400.35")));
    EXPECT_TRUE(QString::fromUtf8(vx::test::readFile(point)).contains(QStringLiteral(";2512400.35;")));

    const std::optional<QByteArray> sheetPart =
        vx::XlsxPackageCheck::part(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_TRUE(sheetPart.has_value()) << vx::XlsxPackageCheck::problem(xlsx).toStdString();
    const QString sheet = QString::fromUtf8(*sheetPart);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>2512400.35</v>"))) << sheet.left(2000).toStdString();
    EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("width=\"\\d+,")))) << sheet.left(2000).toStdString();
}

// With the stored schema folder gone, the command line says so once for each
// file it checks, never twice, and refuses the file it cannot validate.
TEST_F(CompareProgram, MissingSchemaFolderIsToldOncePerFile)
{
    vx::test::writeFile(program_ + QStringLiteral("AUDESP.INI"),
                        QStringLiteral("[PATH]\r\nXSDOFICIAL=%1\r\n").arg(dir_.filePath("sumiu")).toUtf8());
    const QString told = QStringLiteral("Atenção: Indique a pasta onde estão informados os arquivos XSD!");
    const struct {
        QStringList args;
        int exitCode;
        int times;
    } cases[] = {
        {{"contabil", sample("Balancete_conta_contabil_marco_2024_aceito.xml"),
          sample("Balancete_conta_contabil_marco_2024_gerado.xml")},
         2,
         1},
        {{"conferencia", sample("Conferencia_balancete_marco_2024_confere.xml"),
          sample("Balancete_conta_corrente_marco_2024_aceito.xml")},
         2,
         1},
        // Not validated, each file still looks for its schema folder, once.
        {{"corrente", sample("Balancete_conta_corrente_marco_2024_aceito.xml"),
          sample("Balancete_conta_corrente_marco_2024_gerado.xml"), "--sem-validacao"},
         1,
         2},
    };
    for (const auto& c : cases) {
        ProgramRun r = run(c.args);
        const std::string said = r.errLines.join('\n').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << said;
        EXPECT_EQ(r.errLines.count(told), c.times) << said;
    }
}

} // namespace

// An output that names one of the inputs, however spelled, or a link that
// would send the writing to another file, is refused before anything is
// written: the inputs and the link's target keep their bytes.
TEST_F(CompareProgram, AnOutputThatIsAnInputOrALinkIsRefusedBeforeWriting)
{
    QDir work(dir_.path());
    ASSERT_TRUE(work.mkpath("entrada/sub"));
    const QString accepted = work.filePath("entrada/aceito.xml");
    const QString generated = work.filePath("entrada/gerado.xml");
    const QString elsewhere = work.filePath("outro-lugar.txt");
    ASSERT_TRUE(QFile::copy(sample("Balancete_conta_contabil_marco_2024_aceito.xml"), accepted));
    ASSERT_TRUE(QFile::copy(sample("Balancete_conta_contabil_marco_2024_gerado.xml"), generated));
    vx::test::writeFile(elsewhere, "arquivo de outra pessoa");
    const QString linkToInput = work.filePath("link-para-gerado.xml");
    const QString linkElsewhere = work.filePath("link-para-outro.xml");
    const bool linked =
        vx::test::makeSymbolicLink(generated, linkToInput) && vx::test::makeSymbolicLink(elsewhere, linkElsewhere);
    const QByteArray acceptedBytes = vx::test::readFile(accepted);
    const QByteArray generatedBytes = vx::test::readFile(generated);

    const struct {
        const char* what;
        QString output;
        const char* expected; // part of the message
        bool link;
    } targets[] = {
        {"the same path", generated, "é o arquivo 2 de entrada", false},
        {"another spelling", work.filePath("entrada/sub/../aceito.xml"), "é o arquivo 1 de entrada", false},
        {"a link to an input", linkToInput, "é o arquivo 2 de entrada", true},
        {"a link elsewhere", linkElsewhere, "é um link simbólico", true},
    };
    for (const char* option : {"--salvar", "--csv", "--xlsx", "--pdf"}) {
        for (const auto& t : targets) {
            if (t.link && !linked)
                continue;
            SCOPED_TRACE(std::string(option) + " on " + t.what);
            const ProgramRun r = run({"contabil", accepted, generated, option, t.output});
            EXPECT_EQ(r.exitCode, 2);
            ASSERT_FALSE(r.errLines.isEmpty());
            EXPECT_TRUE(r.errLines.join('\n').contains(QString::fromUtf8(t.expected))) << r.errLines.join('\n').toStdString();
            EXPECT_TRUE(r.errLines.join('\n').contains(QStringLiteral("Nada foi gravado")));
            EXPECT_EQ(vx::test::readFile(accepted), acceptedBytes);
            EXPECT_EQ(vx::test::readFile(generated), generatedBytes);
            EXPECT_EQ(vx::test::readFile(elsewhere), QByteArray("arquivo de outra pessoa"));
            if (linked)
                EXPECT_TRUE(QFileInfo(linkElsewhere).isSymLink());
        }
    }
    if (!linked)
        GTEST_SKIP() << "the links: " << vx::test::kNoSymbolicLinks;
}
