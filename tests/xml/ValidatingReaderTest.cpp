// The validating load: verdicts, every error with line and column, the text of
// the offending line, and agreement with xmllint on a small corpus.
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/SchemaCollection.h"
#include "xml/ValidatingReader.h"
#include <atomic>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::TempXml;

namespace {
// Has to equal the target namespace of the ledger schema, or adding it is refused.
const char* const kLedgerNs = "http://www.tce.sp.gov.br/audesp/xml/balancete";

// The schema is loaded on the first call and shared by the tests after that. If add throws, the
// collection should still be empty and the next call tries again. Tests must not add to it, as the
// others would see the change.
SchemaCollection& ledgerSchemas()
{
    static SchemaCollection s;
    if (s.empty())
        s.add(kLedgerNs, vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD"));
    return s;
}

// Without a name this gives the corpus folder itself, which is how the last test lists it.
QString corpus(const QString& name = {})
{
    return vx::test::fixturePath(QStringLiteral("xml/corpus/") + name);
}
} // namespace

TEST(ValidatingReader, DemoSamplesValidate)
{
    EXPECT_TRUE(ValidatingReader(&ledgerSchemas())
                    .validate(vx::test::demoSample("Balancete_conta_contabil_marco_2024_aceito.xml"))
                    .valid());
    EXPECT_TRUE(ValidatingReader(&ledgerSchemas())
                    .validate(vx::test::demoSample("Balancete_conta_contabil_marco_2024_gerado.xml"))
                    .valid());
    // A collection of its own: adding this schema to the shared one would let the ledger reader
    // know the current-account namespace, and the refusal checked last would lose its meaning.
    SchemaCollection current;
    current.add("http://www.tce.sp.gov.br/audesp/xml/contascorrentes",
                vx::test::demoSchema("AUDESP_CONTASCORRENTES_2024_A.XSD"));
    EXPECT_TRUE(ValidatingReader(&current)
                    .validate(vx::test::demoSample("Balancete_conta_corrente_marco_2024_aceito.xml"))
                    .valid());
    // The ledger schema does not accept a current-account file.
    EXPECT_FALSE(ValidatingReader(&ledgerSchemas())
                     .validate(vx::test::demoSample("Balancete_conta_corrente_marco_2024_aceito.xml"))
                     .valid());
}

TEST(ValidatingReader, EveryErrorWithLineColumnAndSourceLine)
{
    const auto r = ValidatingReader(&ledgerSchemas())
                       .validate(vx::test::demoSample("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml"));
    // Stops the test here on another count, since the lines below index three issues.
    ASSERT_EQ(r.issues.size(), 3u);
    EXPECT_EQ(r.issues[0].line, 21);
    // Six spaces and the 22 characters of the element make 28, so the position after it is column
    // 29.
    EXPECT_EQ(r.issues[0].column, 29); // just past "</NatFinal>"
    EXPECT_NE(r.issues[0].reason.find("'X'"), std::string::npos);
    EXPECT_EQ(r.issues[0].srcText, "      <NatFinal>X</NatFinal>");
    EXPECT_EQ(r.issues[1].line, 30);
    EXPECT_EQ(r.issues[2].line, 45);
    // The line is quoted as it stands in the file, so the refused value is found in it with its
    // comma.
    EXPECT_NE(r.issues[2].srcText.find("18.300,00"), std::string::npos);
    for (const auto& i : r.issues)
        EXPECT_NE(i.code, 0);
}

TEST(ValidatingReader, NotWellFormedStopsAtTheParserError)
{
    TempXml tmp;
    const std::string path =
        tmp.write(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\n  <a>Jos\xE9</a>\n  <b>\n</r>\n"));
    // The casts give both entries one type, which a braced list in a range-based for needs.
    for (const SchemaCollection* s :
         {static_cast<const SchemaCollection*>(nullptr), static_cast<const SchemaCollection*>(&ledgerSchemas())}) {
        const auto r = ValidatingReader(s).validate(path);
        ASSERT_FALSE(r.valid());
        // Takes the last issue and not the first: with a schema, r is not an element it knows, so
        // schema errors may come before the parser's.
        const auto& last = r.issues.back();
        EXPECT_EQ(last.line, 5);
        EXPECT_GT(last.column, 0);
        EXPECT_NE(last.reason.find("mismatch"), std::string::npos) << last.reason;
        EXPECT_EQ(last.srcText, "</r>");
    }
}

// A check told to stop leaves the file neither valid nor invalid: it says
// it did not finish, whatever it had seen up to there.
TEST(ValidatingReader, AStoppedCheckIsNeverAVerdict)
{
    // Set before the check starts, so the outcome does not depend on timing. The sample is a valid
    // one, so the exception can only come from the stop.
    std::atomic<bool> stop{true};
    ValidatingReader reader(&ledgerSchemas());
    reader.stopWhen(&stop);
    try {
        reader.validate(vx::test::demoSample("Balancete_conta_contabil_marco_2024_aceito.xml"));
        FAIL() << "a check stopped before the end gave a verdict";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("A validação do arquivo XML foi interrompida antes do fim"),
                  std::string::npos)
            << e.what();
    }
}

TEST(ValidatingReader, StopsCollectingAtTheLimit)
{
    TempXml tmp;
    // Each record breaks the schema on its own, so each is an error.
    QByteArray body = QByteArray("<BalanceteContabilGeral xmlns=\"") + kLedgerNs
        + "\" xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\">"
          "<gen:Descritor><gen:AnoExercicio>2024</gen:AnoExercicio><gen:TipoDocumento>x</"
          "gen:TipoDocumento><gen:Entidade>1</gen:Entidade>"
          "<gen:Municipio>1</gen:Municipio><gen:DataCriacaoXML>2024-01-01</gen:DataCriacaoXML><gen:MesExercicio>1</"
          "gen:MesExercicio></gen:Descritor><MovimentoMensal>";
    // There must be at least as many bad records as maxIssues, or the count below could not be
    // reached; raise the 300 if the limit grows beyond it.
    for (int i = 0; i < 300; ++i)
        body += "<ContaMovimento><EntidadeCTB>1</EntidadeCTB><ContaContabil>111110100</"
                "ContaContabil><SaldoInicial>1.00</SaldoInicial>"
                "<NatInicial>X</NatInicial><MovimentoDebito>0</MovimentoDebito><MovimentoCredito>0</MovimentoCredito>"
                "<SaldoFinal>1</SaldoFinal><NatFinal>D</NatFinal></ContaMovimento>\n";
    body += "</MovimentoMensal></BalanceteContabilGeral>";
    const auto r = ValidatingReader(&ledgerSchemas()).validate(tmp.write(body));
    EXPECT_EQ(r.issues.size(), ValidatingReader::maxIssues);
}

TEST(ValidatingReader, SingleLineFileGivesAWindowOfTheLine)
{
    TempXml tmp;
    QByteArray body = QByteArray("<r>");
    for (int i = 0; i < 20000; ++i)
        body += "<a>" + QByteArray::number(i) + "</a>";
    body += "<b>FIM</c></r>";
    const auto r = ValidatingReader(nullptr).validate(tmp.write(body));
    ASSERT_FALSE(r.valid());
    EXPECT_EQ(r.issues[0].line, 1);
    // size() counts bytes, which here equal characters because the text is plain ASCII.
    EXPECT_LE(r.issues[0].srcText.size(), 200u);
    // A window taken from the start of the line would also be short enough, so this checks that it
    // lies around the fault.
    EXPECT_NE(r.issues[0].srcText.find("<b>FIM</c>"), std::string::npos) << r.issues[0].srcText;
}

TEST(ValidatingReader, NonRegularFilesAreRefusedWithoutReading)
{
    // /dev/zero never ends, so reading it first and judging afterwards would hang the test. The
    // other path does not exist and must be refused with the same kind of exception.
    for (const char* path : {"/dev/zero", "/nao/existe.xml"})
        EXPECT_THROW(ValidatingReader(nullptr).validate(path), AppError) << path;
}

// Verdict and line of the first error, as xmllint gives them.
TEST(ValidatingReader, AgreesWithXmllint)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    const QString xsd = QString::fromStdString(vx::test::demoSchema("AUDESP_CONTASCONTABEIS_2024_A.XSD"));
    // Gives only the standard error of xmllint, where it writes its verdict as well as its errors.
    // The wait ends after 30 seconds.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(xmllint, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardError());
    };
    // Takes the number between two colons: from "a.xml:12: parser error" it captures 12.
    const QRegularExpression lineRe(QStringLiteral(":(\\d+): "));
    const QStringList files = QDir(corpus()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Without this an empty or misplaced corpus would pass, as the loop would have nothing to
    // compare.
    ASSERT_GE(files.size(), 5);
    for (const QString& name : files) {
        const QString path = corpus(name);
        QString out = run({QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--stream"),
                           QStringLiteral("--schema"), xsd, path});
        // Both texts are looked at because a failure to parse overrules a "validates" in the same
        // output.
        const bool theirValid =
            out.contains(QStringLiteral(" validates")) && !out.contains(QStringLiteral("failed to parse"));
        // The second run leaves the schema out, so that the first line number in the output is the
        // parser's and not that of a schema error.
        if (out.contains(QStringLiteral("failed to parse")))
            out = run({QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--stream"), path});
        const auto r = ValidatingReader(&ledgerSchemas()).validate(path.toStdString());
        EXPECT_EQ(r.valid(), theirValid) << name.toStdString() << "\n" << out.toStdString();
        // Lines are compared only when both sides refuse the file; a difference in verdict was
        // already reported just above.
        if (!theirValid && !r.valid()) {
            const auto m = lineRe.match(out);
            // The match is needed for captured(1) to hold a number, so the test ends here when the
            // output names no line.
            ASSERT_TRUE(m.hasMatch()) << out.toStdString();
            EXPECT_EQ(r.issues.front().line, m.captured(1).toLong()) << name.toStdString() << "\n" << out.toStdString();
        }
    }
}
